// The SDR command link as the decoder channels use it: the receiving socket opened and closed
// with plug-in mode, every command sent to the SDR program, and what the program reports (its
// stream rate, its receiver count). The main window owns one.
#pragma once

#include "channels/SdrCommandLink.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace ridod {

class SdrDxLink {
public:
    // A problem text begins with this, so the one shown can be told from other texts.
    static constexpr char kProblemPrefix[] = "SDR link: ";

    // What the link tells its owner.
    struct Hooks {
        // A problem the user has to see; an empty text withdraws a problem shown before.
        std::function<void(const QString&)> showProblem;
        // The receiver count the SDR program reported, as it came.
        std::function<void(int64_t)> receiverCount;
    };

    explicit SdrDxLink(Hooks hooks);
    ~SdrDxLink();
    SdrDxLink(const SdrDxLink&) = delete;
    SdrDxLink& operator=(const SdrDxLink&) = delete;

    // (Re)opens the receiving socket and asks the SDR program for its receiver count.
    void Open();
    // Starts the decoder library's listener for the SDR audio stream, in plug-in mode only.
    void OpenAudioListener();
    // Sends one command to the SDR program's command port (plug-in mode) or to the port the
    // settings name; nothing is sent without either.
    void Send(const QString& message);
    // Closes the receiving socket.
    void Close();
    // Out of plug-in mode nothing may listen for the SDR program any more.
    void CloseAll();

    // The socket exists from the start, though nothing is opened yet.
    std::unique_ptr<SdrDxUDPSocketClass> theSdrDxUDPSocket;
    // The stream rate the SDR program reported last; 0 before it has.
    int64_t audioStreamRate = 0;

private:
    void HandlePacket(const QByteArray& text, const SdrLink::Message& message);

    Hooks hooks_;
};

}  // namespace ridod
