#pragma once
// Numbers read from the event files' attributes: a value that is not a number
// reads as 0, and a decimal where a whole number is expected is cut toward zero.

#include <QStringRef>

namespace attr
{

inline int toInt(const QStringRef& v)
{
    bool ok = false;
    const int i = v.toInt(&ok);
    if (ok)
        return i;
    const double d = v.toDouble(&ok);
    return ok ? static_cast<int>(d) : 0;
}

inline double toReal(const QStringRef& v)
{
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? d : 0.0;
}

} // namespace attr
