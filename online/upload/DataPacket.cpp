#include "online/upload/DataPacket.h"

#include <QtEndian>

#include <cstring>

namespace online::upload
{

QByteArray encodePacket(qint32 type, qint32 value, const QString& text)
{
    if (text.size() > kTextUnits)
        return QByteArray();
    QByteArray out(kPacketSize, '\0');
    char* p = out.data();
    qToLittleEndian<qint32>(type, p);
    qToLittleEndian<qint32>(value, p + 4);
    for (int i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text.at(i).unicode(), p + 8 + 2 * i);
    return out;
}

DataPacket decodePacket(const char* data)
{
    DataPacket packet;
    packet.type = qFromLittleEndian<qint32>(data);
    packet.value = qFromLittleEndian<qint32>(data + 4);
    QString text;
    text.reserve(kTextUnits);
    for (int i = 0; i < kTextUnits; ++i) {
        const quint16 unit = qFromLittleEndian<quint16>(data + 8 + 2 * i);
        if (unit == 0)
            break;
        text.append(QChar(unit));
    }
    packet.text = text;
    return packet;
}

void PacketReader::append(const QByteArray& bytes)
{
    // Drop what was handled before the buffer grows again.
    if (m_pos > 0) {
        m_buffer.remove(0, m_pos);
        m_pos = 0;
    }
    m_buffer.append(bytes);
}

bool PacketReader::next(DataPacket* packet)
{
    if (buffered() < kPacketSize)
        return false;
    *packet = decodePacket(m_buffer.constData() + m_pos);
    m_pos += kPacketSize;
    if (m_pos == m_buffer.size()) {
        m_buffer.clear();
        m_pos = 0;
    }
    return true;
}

void PacketReader::clear()
{
    m_buffer.clear();
    m_pos = 0;
}

} // namespace online::upload
