// Cutting the decoder library's text buffer into messages.
#include "intake/DecodedTextScan.h"
#include "intake/MessageCutting.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ridod::intake::kMaxScanCount;
using ridod::intake::kTextBufBytes;
using ridod::intake::ScanDecodedText;

// The messages ProcessDecodeText goes on to handle: longer than two characters.
QStringList Handled(const QStringList& messages)
{
    QStringList out;
    for (const QString& m : messages)
        if (m.size() > ridod::intake::kMaxDroppedMessageChars)
            out.append(m);
    return out;
}

class IntakeScanTest : public ::testing::Test {
protected:
    IntakeScanTest()
        : buffer(kTextBufBytes, '\0')
    {}
    void Put(std::initializer_list<unsigned char> bytes)
    {
        size_t i = 0;
        for (unsigned char b : bytes)
            buffer[i++] = static_cast<char>(b);
    }
    std::vector<char> buffer;
};

TEST_F(IntakeScanTest, ReadsBytesZeroThroughCountInclusive)
{
    Put({0x41, 0x42, 0x43, 0x01, 0x44, 0x45, 0x01, 0x01, 0x58, 0x59, 0x5A, 0xE9, 0x01});
    const QStringList all = ScanDecodedText(buffer.data(), kTextBufBytes, 12);
    EXPECT_EQ(all, (QStringList{u"ABC"_qs, u"DE"_qs, QString(), u"XYZ\u00E9"_qs}));
    EXPECT_EQ(Handled(all), (QStringList{u"ABC"_qs, u"XYZ\u00E9"_qs}));
    EXPECT_EQ(Handled(all).last().toUtf8(), QByteArray("XYZ\xC3\xA9"));

    // With count 11 the closing byte at index 12 is outside the scan: the last text is lost.
    EXPECT_EQ(Handled(ScanDecodedText(buffer.data(), kTextBufBytes, 11)), QStringList{u"ABC"_qs});
}

TEST_F(IntakeScanTest, NothingIsReadForCountZeroOrBelow)
{
    Put({0x41, 0x42, 0x43, 0x01});
    for (int64_t count : {int64_t{0}, int64_t{-1}, INT64_MIN})
        EXPECT_TRUE(ScanDecodedText(buffer.data(), kTextBufBytes, count).isEmpty()) << count;
}

TEST_F(IntakeScanTest, TextWithoutEndByteIsDropped)
{
    Put({0x41, 0x42, 0x43, 0x44});
    EXPECT_TRUE(ScanDecodedText(buffer.data(), kTextBufBytes, 3).isEmpty());
}

TEST_F(IntakeScanTest, EveryByteValueBecomesTheCharacterOfThatCode)
{
    for (int b = 2; b < 256; ++b)
        buffer[static_cast<size_t>(b - 2)] = static_cast<char>(b);
    buffer[254] = 0x01;
    const QStringList all = ScanDecodedText(buffer.data(), kTextBufBytes, 254);
    ASSERT_EQ(all.size(), 1);
    ASSERT_EQ(all[0].size(), 254);
    for (int b = 2; b < 256; ++b)
        EXPECT_EQ(all[0][b - 2].unicode(), b);
}

TEST(IntakeScan, HugeCountsNeverReadPastTheBuffer)
{
    // A heap block of exactly the buffer's size, so that AddressSanitizer sees any overread.
    std::vector<char> buffer(kTextBufBytes, 'A');
    buffer[kTextBufBytes - 1] = 0x01;
    for (int64_t count : {int64_t{60000}, int64_t{kTextBufBytes}, INT64_MAX}) {
        const QStringList all = ScanDecodedText(buffer.data(), kTextBufBytes, count);
        ASSERT_EQ(all.size(), 1) << count;
        EXPECT_EQ(all[0].size(), kMaxScanCount) << count;
    }
    // A smaller buffer than the program's is bounded by its own size.
    std::vector<char> small(10, 'B');
    small[9] = 0x01;
    EXPECT_EQ(ScanDecodedText(small.data(), 10, 60000), QStringList{QString(9, u'B')});
}

}  // namespace
