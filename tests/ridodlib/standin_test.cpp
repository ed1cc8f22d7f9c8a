// The recording stand-in library that the application's tests load: its call log must hold each
// call whole, however long its arguments.
#include <gtest/gtest.h>

#include <string>

#include "ridod_decoder_api.h"
#include "ridod_sdr_link.h"

extern "C" const char* RidodStandIn_CallLog();
extern "C" void RidodStandIn_Reset();

namespace {

TEST(RidodlibStandIn, LongCommandsAreLoggedWhole)
{
    RidodStandIn_Reset();
    for (const std::size_t length : {std::size_t{8}, std::size_t{600}, std::size_t{5000}}) {
        SCOPED_TRACE(length);
        const std::string command = std::string(length - 1, 'a') + '\0';
        SendUdpCommand(command.data(), static_cast<int64_t>(command.size()), ridod::SdrLink::kCommandPort);
        const std::string expected = "SendUdpCommand(\"" + std::string(length - 1, 'a') + "\\x00\", " +
                                     std::to_string(length) + ", " +
                                     std::to_string(ridod::SdrLink::kCommandPort) + ")\n";
        EXPECT_EQ(RidodStandIn_CallLog(), expected);
        RidodStandIn_Reset();
    }
}

}  // namespace
