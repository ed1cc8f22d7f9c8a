// Builds the library's message text from a block that passed its check: the address line
// ("address  label mode blockid"), CR LF, then the text as received. Used by the Receiver.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace ridod {

// chars: from the mode character to the ETX/ETB inclusive (parity bits may still be set).
// Returns an empty string when the block is too short to hold a header.
std::string formatMessage(std::span<const std::uint8_t> chars);

}  // namespace ridod
