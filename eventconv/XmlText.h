#pragma once
// Pieces of hand-written XML for files of many numeric elements: the text of
// QXmlStreamWriter with automatic formatting, made many times faster because
// numbers and colours need no escaping. Header-only, so the converter keeps
// linking Qt Core alone.

#include "core/text/XmlAttribute.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

namespace xmltext
{

// Longest "%g" text of a double with six digits: "-1.23457e-308".
constexpr int kNumberRoom = 32;

template <std::size_t N> inline char* putText(char* at, const char (&text)[N])
{
    std::memcpy(at, text, N - 1);
    return at + N - 1;
}

// A double as C's "%g" writes it in the C locale, whatever the locale.
inline char* putNumber(char* at, double value)
{
    // Whole numbers below a million are written as integers by "%g" too;
    // they are most of the values, and much quicker this way. Negative zero
    // keeps its sign, so it takes the general road.
    if (value > -1e6 && value < 1e6 && value == std::trunc(value) && !(value == 0 && std::signbit(value)))
        return std::to_chars(at, at + kNumberRoom, static_cast<int>(value)).ptr;
    return std::to_chars(at, at + kNumberRoom, value, std::chars_format::general, 6).ptr;
}

inline char* putInteger(char* at, long long value)
{
    return std::to_chars(at, at + kNumberRoom, value).ptr;
}

// "#rrggbb" in lower case.
inline char* putHexColour(char* at, quint8 red, quint8 green, quint8 blue)
{
    static const char digits[] = "0123456789abcdef";
    const quint8 parts[3] = {red, green, blue};
    *at++ = '#';
    for (quint8 part : parts) {
        *at++ = digits[part >> 4];
        *at++ = digits[part & 0xf];
    }
    return at;
}

// An attribute value escaped as QXmlStreamWriter escapes it, in UTF-8.
using xmlattr::escaped;

// Text of a part of a file, grown a line at a time.
class TextBuffer
{
public:
    // Lines written through reserve() and commit() are at most this long.
    static constexpr std::size_t kLineRoom = 1024;

    char* reserve()
    {
        if (m_text.size() - m_used < kLineRoom)
            m_text.resize(std::max<std::size_t>(2 * m_text.size(), m_used + kLineRoom));
        return m_text.data() + m_used;
    }
    void commit(char* end) { m_used = std::size_t(end - m_text.data()); }
    void append(const QByteArray& bytes)
    {
        if (m_text.size() - m_used < std::size_t(bytes.size()))
            m_text.resize(std::max<std::size_t>(2 * m_text.size(), m_used + std::size_t(bytes.size())));
        std::memcpy(m_text.data() + m_used, bytes.constData(), std::size_t(bytes.size()));
        m_used += std::size_t(bytes.size());
    }
    const char* data() const { return m_text.data(); }
    qint64 size() const { return qint64(m_used); }
    void clear() { m_used = 0; }

private:
    std::vector<char> m_text;
    std::size_t m_used = 0;
};

} // namespace xmltext
