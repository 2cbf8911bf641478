/*
 * Picks one hardware address out of a list of interfaces. systemInterfaces copies what Qt reports
 * into plain values, and chooseMacAddress decides on those alone.
 */
#include "online/web/MacAddress.h"

#include <QNetworkInterface>

namespace online
{

namespace
{

bool skipped(const InterfaceInfo& i)
{
    if (i.loopback)
        return true;
    // Lowercased first, so "VMware Network Adapter" matches as well.
    const QString name = i.humanName.toLower();
    return name.contains(QLatin1String("vmware")) || name.contains(QLatin1String("virtual"));
}

} // namespace

QString chooseMacAddress(const QVector<InterfaceInfo>& interfaces)
{
    QString result;
    // No early exit: each match overwrites the one before, which makes the last wired interface
    // win. If that one has an empty address, the search moves on to Wi-Fi.
    for (const InterfaceInfo& i : interfaces)
        if (!skipped(i) && i.kind == InterfaceInfo::Ethernet)
            result = i.hardwareAddress;
    if (!result.isEmpty())
        return result;
    for (const InterfaceInfo& i : interfaces)
        if (!skipped(i) && i.kind == InterfaceInfo::Wifi && i.up)
            return i.hardwareAddress;
    return QString();
}

QVector<InterfaceInfo> systemInterfaces()
{
    QVector<InterfaceInfo> out;
    for (const QNetworkInterface& n : QNetworkInterface::allInterfaces()) {
        InterfaceInfo i;
        i.humanName = n.humanReadableName();
        i.hardwareAddress = n.hardwareAddress();
        i.loopback = n.flags().testFlag(QNetworkInterface::IsLoopBack);
        i.up = n.flags().testFlag(QNetworkInterface::IsUp);
        // Other types keep the kind Other, which chooseMacAddress does not pick.
        if (n.type() == QNetworkInterface::Ethernet)
            i.kind = InterfaceInfo::Ethernet;
        else if (n.type() == QNetworkInterface::Wifi)
            i.kind = InterfaceInfo::Wifi;
        out.append(i);
    }
    return out;
}

} // namespace online
