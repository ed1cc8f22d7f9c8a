// Keeps the desktop from idling or sleeping while the program decodes: a freedesktop inhibit
// held for the whole run (through the portal, else logind). Failure is ignored.
#pragma once

#include <QObject>
#include <QDBusUnixFileDescriptor>

namespace ridod {

class SystemActivity : public QObject {
    Q_OBJECT
public:
    explicit SystemActivity(const QString& reason);

private:
    void inhibitThroughLogind(const QString& reason);

    QDBusUnixFileDescriptor logindLock_;  // the inhibit lasts while this descriptor is open
};

}  // namespace ridod
