/*
 * Reads lines from a device through one buffer whose unread bytes lie between begin_ and end_.
 * Fill slides those bytes to the front and reads more after them. Next looks for an LF only within
 * the bound plus two bytes, and Deliver strips a CR and cuts the line to the bound. For a line
 * that is too long, the head is kept in overlongLine_ and the rest is read and discarded up to its
 * LF, so memory stays at the buffer size whatever the input. A view handed out points into the
 * buffer or overlongLine_ and can change at the next call.
 */
#include "intake/LineReader.h"

#include <algorithm>
#include <cstring>

namespace ridod::intake {
namespace {

constexpr size_t kReadBlockBytes = 1 << 20;

std::string_view WithoutCarriageReturn(std::string_view line)
{
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return line;
}

}  // namespace

// The bound is at least 1, and the buffer is at least twice the bound plus two, so a whole window
// of limit + 2 bytes still fits after Fill moves the unread bytes to the front.
LineReader::LineReader(QIODevice& device, qsizetype maxLineBytes)
    : device_(device)
    , maxLineBytes_(std::max<qsizetype>(1, maxLineBytes))
    , buffer_(std::max(kReadBlockBytes, static_cast<size_t>(maxLineBytes_) * 2 + 2))
{}

bool LineReader::Fill()
{
    if (atEnd_)
        return false;
    if (begin_ > 0) {
        std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    const qint64 got = device_.read(buffer_.data() + end_, static_cast<qint64>(buffer_.size() - end_));
    // A read error and the end of input both stop all further reading; only the error is kept, for
    // readFailed().
    if (got < 0)
        readFailed_ = true;
    if (got <= 0) {
        atEnd_ = true;
        return false;
    }
    end_ += static_cast<size_t>(got);
    return true;
}

bool LineReader::Deliver(std::string_view raw, std::string_view& line, bool& overlong) const
{
    line = WithoutCarriageReturn(raw);
    const size_t limit = static_cast<size_t>(maxLineBytes_);
    overlong = line.size() > limit;
    if (overlong)
        line = line.substr(0, limit);
    return true;
}

bool LineReader::Next(std::string_view& line, bool& overlong)
{
    overlong = false;
    const size_t limit = static_cast<size_t>(maxLineBytes_);
    // A line at the bound still has its CR and LF to come.
    const size_t window = limit + 2;
    for (;;) {
        const char* start = buffer_.data() + begin_;
        const size_t available = end_ - begin_;
        // The search stops at the window: for a bound of 5, "abc\r\n" is found within 7 bytes,
        // while "abcdefgh\n" is not.
        const void* newline = std::memchr(start, '\n', std::min(available, window));
        if (newline != nullptr) {
            const size_t length = static_cast<size_t>(static_cast<const char*>(newline) - start);
            begin_ += length + 1;
            return Deliver(std::string_view(start, length), line, overlong);
        }
        // No LF within limit + 2 bytes means the line is longer than the bound even allowing for a
        // CR LF: "abcdefgh" with a bound of 5 gives "abcde", overlong.
        if (available >= window) {
            // Keep the head of the line, then drop everything up to its end.
            overlongLine_.assign(start, limit);
            begin_ += limit;
            for (;;) {
                const void* end = std::memchr(buffer_.data() + begin_, '\n', end_ - begin_);
                if (end != nullptr) {
                    begin_ = static_cast<size_t>(static_cast<const char*>(end) - buffer_.data()) + 1;
                    break;
                }
                begin_ = end_;
                // Input that ends inside the skipped part still delivers the kept head, marked as
                // unended.
                if (!Fill()) {
                    unended_ = true;
                    break;
                }
            }
            overlong = true;
            line = overlongLine_;
            return true;
        }
        if (!Fill()) {
            // Only when no bytes remain after the last LF is the end reached; otherwise those
            // bytes form a last line without LF.
            if (begin_ == end_)
                return false;
            const std::string_view rest(buffer_.data() + begin_, end_ - begin_);
            begin_ = end_;
            unended_ = true;
            return Deliver(rest, line, overlong);
        }
    }
}

}  // namespace ridod::intake
