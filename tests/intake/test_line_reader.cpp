// The bounded line reader under the aircraft-database and plane-list readers: line ends, the
// length bound at its edge, and lines that cross the reader's blocks.
#include "intake/LineReader.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ridod::intake::LineReader;

// The line is copied into a std::string so it stays usable after the reader is destroyed at the
// end of ReadAll. The defaulted == compares both the text and the flag.
struct ReadLine {
    std::string text;
    bool overlong = false;
    bool operator==(const ReadLine&) const = default;
};

// GoogleTest calls PrintTo to show ReadLine values in failure messages.
void PrintTo(const ReadLine& line, std::ostream* out)
{
    *out << '"' << line.text << '"' << (line.overlong ? " (overlong)" : "");
}

// The input is copied into a QBuffer, and Next is called until it returns false. Each result
// records the line and its overlong flag.
std::vector<ReadLine> ReadAll(const QByteArray& input, qsizetype maxLineBytes)
{
    QByteArray data = input;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    LineReader reader(buffer, maxLineBytes);
    std::vector<ReadLine> lines;
    std::string_view line;
    bool overlong = false;
    while (reader.Next(line, overlong))
        lines.push_back({std::string(line), overlong});
    return lines;
}

// A line ends at LF or at CR LF, and a last line without LF is still returned. A lone CR at the
// end of the input is dropped. A line longer than the bound is cut to the bound and marked
// overlong, and reading resumes after its line end.
TEST(IntakeLineReader, LineEndsAndTheLengthBound)
{
    struct Case {
        const char* name;
        QByteArray input;
        std::vector<ReadLine> expected;
    };
    // With a bound of 4, "abcd" is returned whole. "abcde" comes back as "abcd", marked overlong.
    constexpr qsizetype kLimit = 4;
    const Case cases[] = {
        {"empty input", "", {}},
        {"LF and CR LF", "ab\r\n\ncd\n", {{"ab"}, {""}, {"cd"}}},
        {"last line without LF", "ab\ncd", {{"ab"}, {"cd"}}},
        {"at the bound", "abcd\n", {{"abcd"}}},
        {"at the bound, CR LF", "abcd\r\nxy\n", {{"abcd"}, {"xy"}}},
        {"at the bound, CR at the end of the input", "abcd\r", {{"abcd"}}},
        {"one past the bound", "abcde\nxy\n", {{"abcd", true}, {"xy"}}},
        {"one past the bound, CR LF", "abcde\r\nxy\n", {{"abcd", true}, {"xy"}}},
        {"one past the bound at the end of the input", "abcde", {{"abcd", true}}},
        {"far past the bound", "abcdefghijklmnop\nxy", {{"abcd", true}, {"xy"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadAll(c.input, kLimit), c.expected) << c.name;
}

TEST(IntakeLineReader, LinesAcrossManyBlocksKeepTheirOrder)
{
    // Several megabytes, so that lines straddle the reader's block boundaries.
    constexpr int kLines = 300'000;
    QByteArray input;
    std::vector<ReadLine> expected;
    for (int i = 0; i < kLines; ++i) {
        const std::string text = "line " + std::to_string(i);
        input += QByteArray::fromStdString(text) + (i % 2 ? "\r\n" : "\n");
        expected.push_back({text});
    }
    EXPECT_EQ(ReadAll(input, 16), expected);
}

}  // namespace
