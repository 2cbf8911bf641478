#pragma once
// Header-only, so that programs linking Qt Core alone can take it.

#include <QByteArray>
#include <QString>

namespace xmlattr
{

// An attribute value escaped as QXmlStreamWriter escapes it, in UTF-8.
inline QByteArray escaped(const QString& value)
{
    QByteArray out;
    const QByteArray utf8 = value.toUtf8();
    out.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '&':
            out += "&amp;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\t':
            out += "&#9;";
            break;
        case '\n':
            out += "&#10;";
            break;
        case '\r':
            out += "&#13;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace xmlattr
