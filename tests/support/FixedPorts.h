// Tests that need one of the SDR link's fixed loopback ports check it first, so that a port held
// by another program fails the test with the port's number instead of a puzzling timeout.
#pragma once

#include <QHostAddress>
#include <QUdpSocket>

#include <gtest/gtest.h>

namespace ridod::test {

// Success when the UDP port can be bound on loopback right now; the failure names the port.
inline ::testing::AssertionResult PortIsFree(quint16 port)
{
    QUdpSocket probe;
    if (probe.bind(QHostAddress::LocalHost, port))
        return ::testing::AssertionSuccess() << "UDP port " << port << " is free";
    return ::testing::AssertionFailure()
           << "UDP port " << port << " is busy (" << probe.errorString().toStdString()
           << "); another program holds it, so this test cannot use it";
}

}  // namespace ridod::test
