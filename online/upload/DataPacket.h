#pragma once

// The content server's one record: 2056 bytes of a little-endian type, a
// little-endian value and 1024 UTF-16LE code units of text, zero-filled. The
// reader collects bytes until whole records are there, however the stream
// cuts them.

#include <QByteArray>
#include <QString>

namespace online::upload
{

constexpr int kPacketSize = 2056;
constexpr int kTextUnits = 1024;

enum PacketType : qint32 {
    kLogout = 0,
    kLogin = 3,
    kLoginAccepted = 4,
    kLoginRefused = 5,
    kAfterLogin = 6,
    kCategories = 7,
    kUploadInfo = 8, // to the server: the upload's texts; back: ready for the file
    kUploadRefused = 9,
    kFileHeader = 10,
    kUploadDone = 11,
};

struct DataPacket {
    qint32 type = 0;
    qint32 value = 0;
    QString text;
};

// The record's bytes; empty when the text has more than 1024 code units.
QByteArray encodePacket(qint32 type, qint32 value, const QString& text);
// A record from exactly kPacketSize bytes: the text up to its first zero unit.
DataPacket decodePacket(const char* data);

class PacketReader
{
public:
    void append(const QByteArray& bytes);
    // Takes the next whole record; false while fewer than 2056 bytes wait.
    bool next(DataPacket* packet);
    int buffered() const { return m_buffer.size() - m_pos; }
    void clear();

private:
    QByteArray m_buffer;
    int m_pos = 0;
};

} // namespace online::upload
