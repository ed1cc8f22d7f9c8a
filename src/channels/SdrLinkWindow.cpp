// The main window's side of the SDR command link: opening and closing it with plug-in mode,
// sending every command, and acting on the stream rate and receiver count the SDR program reports.
#include "mainwindow/Window1.h"

#include "channels/SdrCommandLink.h"
#include "core/AppModel.h"
#include "decoderlib/DecoderLibrary.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QSignalBlocker>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace ridod {

namespace {
constexpr int64_t kHighestPort = 65535;
constexpr char kBindProblemPrefix[] = "SDR link: ";

size_t Slot(int64_t d)
{
    return static_cast<size_t>(d);
}
}  // namespace

void Window1::InitSdrDxInterface()
{
    AppModel& app = AppModel::instance();
    app.WriteToSyslogWindow("InitSdrDxInterface");
    if (!theSdrDxUDPSocket)
        return;
    theSdrDxUDPSocket->close();
    theSdrDxUDPSocket->port = SdrLink::kReplyPort;
    const bool bound = theSdrDxUDPSocket->connect();
    app.WriteToSyslogWindow(QStringLiteral("connect %1").arg(theSdrDxUDPSocket->LastErrorCode()));
    if (!bound) {
        // Without the socket the receiver rows never come; the user has to see why.
        ShowSdrLinkProblem(QStringLiteral("%1port %2 could not be opened (%3)")
                               .arg(kBindProblemPrefix)
                               .arg(SdrLink::kReplyPort)
                               .arg(theSdrDxUDPSocket->LastErrorText()));
    } else if (labelDebugInfo_->text().startsWith(kBindProblemPrefix)) {
        labelDebugInfo_->clear();
    }
    SendSdrDxMessage(SdrLink::kReceiverCountCommand);
}

void Window1::ShowSdrLinkProblem(const QString& text)
{
    labelDebugInfo_->setText(text);
    // The application clears this label once the start-up is over; show it again after that.
    QTimer::singleShot(0, this, [this, text] {
        if (labelDebugInfo_->text().isEmpty())
            labelDebugInfo_->setText(text);
    });
}

void Window1::InitAudioUDPInterface()
{
    const AppModel& app = AppModel::instance();
    AppModel::instance().WriteToSyslogWindow("InitAudioUDPInterface");
    if (app.prefsUnoPlugin)
        DecoderLibrary::instance().CreateUdpAudioListener(SdrLink::kAudioPort, app.prefsUseLoopback);
}

void Window1::SendSdrDxMessage(const QString& message)
{
    AppModel& app = AppModel::instance();
    if (!theSdrDxUDPSocket) {
        app.WriteToSyslogWindow("theSdrDxUDPSocket nil");
        return;
    }
    int64_t port = 0;
    if (app.prefsUnoPlugin)
        port = SdrLink::kCommandPort;
    else if (app.prefSdrDxUdpTxPort > SdrLink::kHighestReservedPort && app.prefSdrDxUdpTxPort <= kHighestPort)
        port = app.prefSdrDxUdpTxPort;
    else
        return;
    theSdrDxUDPSocket->Write({SdrLink::CommandBytes(message), port});
    app.WriteToSyslogWindow(QStringLiteral("%1 %2").arg(port).arg(message));
}

void Window1::HandleSdrPacket(const QByteArray& text, const SdrLink::Message& message)
{
    AppModel& app = AppModel::instance();
    app.WriteToSyslogWindow("UDP:" + QString::fromLatin1(text));
    switch (message.kind) {
    case SdrLink::Message::Kind::StreamRate:
        audioStreamRate = message.value;
        app.WriteToSyslogWindow(QStringLiteral("%1%2").arg(SdrLink::kStreamRateKey).arg(message.value));
        break;
    case SdrLink::Message::Kind::ReceiverCount:
        NumberVRX(message.value);
        app.WriteToSyslogWindow(QStringLiteral("%1%2").arg(SdrLink::kReceiverCountKey).arg(message.value));
        break;
    case SdrLink::Message::Kind::Other:
        break;
    }
}

void Window1::NumberVRX(int64_t count)
{
    const int64_t receivers = std::clamp<int64_t>(count, 0, SdrLink::kMaxReceivers);
    for (int64_t d = 0; d < numberDecoders; ++d) {
        QComboBox* popup = SoundInputPopupMenu(d);
        // Rebuilding the rows is not a choice of input: the decoder keeps what it streams from.
        const QSignalBlocker blocker(popup);
        for (int row = popup->count() - 1; row >= 0; --row)
            if (IsStreamingKind(RowKind(popup, row)))
                popup->removeItem(row);
        for (int64_t r = 0; r < receivers; ++r)
            AddReceiverRow(popup, r);
        const DecoderStream stream = decoderStreams_[Slot(d)];
        if (!stream.streaming)
            continue;
        // A decoder on a stream shows its receiver's row again, or no row when that row is gone.
        int shown = -1;
        for (int row = 0; row < popup->count() && shown < 0; ++row)
            if (RowKind(popup, row) == InputRowKind::Receiver && RowReceiver(popup, row) == stream.receiver)
                shown = row;
        popup->setCurrentIndex(shown);
    }
}

void Window1::CloseSdrLink()
{
    // One stop per stream, however many decoders listened to it.
    QStringList stopped;
    for (int64_t d = 0; d < numberDecoders; ++d) {
        if (!IsStreamingInput(d))
            continue;
        const QString& prefix = vrxChString[Slot(d)];
        if (stopped.contains(prefix))
            continue;
        stopped.append(prefix);
        SendSdrDxMessage(prefix + SdrLink::kStopAudioCommand);
    }
    if (theSdrDxUDPSocket)
        theSdrDxUDPSocket->close();
}

bool Window1::_EditUseSDRunoPlugin_Action()
{
    UseSDRunoPlugin(!EditUseSDRunoPlugin()->isChecked());
    return true;
}

void Window1::UseSDRunoPlugin(bool on)
{
    EditUseSDRunoPlugin()->setChecked(on);
    AppModel::instance().prefsUnoPlugin = on;
    if (on) {
        InitSdrDxInterface();
        InitAudioUDPInterface();
    } else {
        // Out of plug-in mode nothing may listen for the SDR program any more.
        if (theSdrDxUDPSocket)
            theSdrDxUDPSocket->close();
        DecoderLibrary::instance().CloseUdpAudioListener();
    }
}

bool Window1::_EditUseLoopbackAddress_Action()
{
    QAction* item = EditUseLoopbackAddress();
    item->setChecked(!item->isChecked());
    AppModel::instance().prefsUseLoopback = item->isChecked() ? 1 : 0;
    return true;
}

}  // namespace ridod
