#pragma once

// The hardware address that names this computer to the web service.

#include <QString>
#include <QVector>

namespace online
{

struct InterfaceInfo {
    QString humanName;
    QString hardwareAddress;
    bool loopback = false;
    bool up = false;
    enum Kind { Other, Ethernet, Wifi } kind = Other;
};

// Loopback and interfaces named "vmware" or "virtual" (any case) are left
// out. The last wired interface wins, up or not; failing that the first Wi-Fi
// interface that is up; else empty.
QString chooseMacAddress(const QVector<InterfaceInfo>& interfaces);

// The system's interfaces in its own order.
QVector<InterfaceInfo> systemInterfaces();

} // namespace online
