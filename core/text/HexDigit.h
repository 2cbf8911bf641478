#pragma once
// Header-only, so that programs linking Qt Core alone can take it.

#include <QChar>

// Value of one hexadecimal digit, or -1.
inline int hexDigit(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}
