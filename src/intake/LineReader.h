// Reads a text file line by line in large blocks, with a bound on the length of a line, so
// that a damaged or hostile file can never make one line take unbounded memory. Used by the
// aircraft-database and plane-list readers.
#pragma once

#include <QIODevice>

#include <string>
#include <string_view>
#include <vector>

namespace ridod::intake {

class LineReader {
public:
    LineReader(QIODevice& device, qsizetype maxLineBytes);

    // The next line without its line end (LF or CR LF); a last line without LF counts too.
    // A line longer than maxLineBytes gives its first maxLineBytes bytes with `overlong` set,
    // and the rest of it is skipped. False at the end of the input or after a read error.
    bool Next(std::string_view& line, bool& overlong);

    bool readFailed() const { return readFailed_; }
    // The line Next gave last was the input's end with no LF after it.
    bool lastLineUnended() const { return unended_; }

private:
    bool Fill();
    // The line without its CR, cut to the bound and marked when it is longer.
    bool Deliver(std::string_view raw, std::string_view& line, bool& overlong) const;

    QIODevice& device_;
    qsizetype maxLineBytes_;
    std::vector<char> buffer_;
    size_t begin_ = 0;
    size_t end_ = 0;
    bool atEnd_ = false;
    bool readFailed_ = false;
    bool unended_ = false;
    std::string overlongLine_;
};

}  // namespace ridod::intake
