/*
 * Asks freedesktop services to hold off idle and sleep for as long as this object lives. The
 * constructor tries the desktop portal on the session bus first. It falls back to logind on the
 * system bus when there is no session bus or when the portal call returns an error. Both calls are
 * asynchronous, and their watchers are children of this object. logind's answer is a file
 * descriptor, which is kept in logindLock_.
 */
#include "app/SystemActivity.h"

#include "app/App.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QVariantMap>

namespace ridod {

namespace {
// Inhibit flags of the desktop portal: suspend (4) and idle (8).
constexpr uint kPortalInhibitSuspendAndIdle = 4 | 8;
}  // namespace

SystemActivity::SystemActivity(const QString& reason)
{
    QDBusConnection session = QDBusConnection::sessionBus();
    if (!session.isConnected()) {
        inhibitThroughLogind(reason);
        return;
    }
    QDBusMessage call =
        QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                       "org.freedesktop.portal.Inhibit", "Inhibit");
    // Portal Inhibit arguments: an empty parent-window identifier, the flags and an options map
    // that carries the reason.
    call << QString() << kPortalInhibitSuspendAndIdle << QVariantMap{{"reason", reason}};
    // Asynchronous: a missing portal must never hold up start-up.
    auto* watcher = new QDBusPendingCallWatcher(session.asyncCall(call), this);
    // reason is captured by value because the constructor's reference is gone by the time the
    // reply arrives.
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, reason] {
        if (watcher->isError())
            inhibitThroughLogind(reason);
        watcher->deleteLater();
    });
}

void SystemActivity::inhibitThroughLogind(const QString& reason)
{
    QDBusConnection system = QDBusConnection::systemBus();
    // With no system bus either, it gives up silently and the run goes on without an inhibit.
    if (!system.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.login1", "/org/freedesktop/login1",
                                                       "org.freedesktop.login1.Manager", "Inhibit");
    // logind's Inhibit takes what, who, why and mode: sleep and idle are blocked, with the product
    // name as the requester.
    call << QString("sleep:idle") << QString(App::kProductName) << reason << QString("block");
    auto* watcher = new QDBusPendingCallWatcher(system.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher] {
        QDBusPendingReply<QDBusUnixFileDescriptor> reply = *watcher;
        // On an error logindLock_ stays empty, and nothing further is tried.
        if (!reply.isError())
            logindLock_ = reply.value();
        watcher->deleteLater();
    });
}

}  // namespace ridod
