// The fixed table of the message labels the program knows, each with a short description. The
// message-label list window builds its own look-up from it when it opens.
#pragma once

#include <QString>

#include <span>

namespace ridod {

struct MessageLabelEntry {
    const char* label;
    const char* description;
};

// Every label the program describes, in the order the table is built; no label appears twice.
std::span<const MessageLabelEntry> MessageLabelEntries();

// Labels holding this character are general responses, whatever the table says of them.
inline constexpr QChar kGeneralResponseMarker = u'_';
inline constexpr char kGeneralResponseDescription[] = "General Response";

}  // namespace ridod
