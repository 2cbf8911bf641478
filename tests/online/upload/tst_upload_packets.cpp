// The content server's record: its bytes for each type, the text rules, and
// the reader over streams cut at any point.

#include "online/upload/DataPacket.h"

#include <QtTest>

using namespace online::upload;

// Checks the fixed-size record of the content server's protocol on bytes in memory, with no
// connection: encodePacket and decodePacket against known bytes, and PacketReader against a stream
// cut into pieces. A record is two four-byte little-endian numbers, type and value, followed by a
// text field of UTF-16 units filled up with zeros. The functions ending in _data supply rows to
// the test of the same name, so a new case there needs a new row and no new code.
class TestUploadPackets : public QObject
{
    Q_OBJECT

private slots:
    void encodesEachType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("head");
        QTest::newRow("logout") << 0 << 0 << QString() << QByteArray::fromHex("0000000000000000");
        QTest::newRow("login") << 3 << 0 << QStringLiteral("id;pw")
                               << QByteArray::fromHex("0300000000000000");
        QTest::newRow("after login") << 6 << 0 << QString() << QByteArray::fromHex("0600000000000000");
        QTest::newRow("upload info") << 8 << 0 << QStringLiteral("lesson.qdc;;Math;Week 3")
                                     << QByteArray::fromHex("0800000000000000");
        // 1000000 is 0x0f4240, so the value's bytes run 40 42 0f 00, lowest first, after 0a 00 00
        // 00 for type 10.
        QTest::newRow("header 1000000")
            << 10 << 1000000 << QStringLiteral("lesson.qdc") << QByteArray::fromHex("0a00000040420f00");
        // The value is signed: -2 is 0xfffffffe in two's complement and goes out as fe ff ff ff.
        QTest::newRow("done negative")
            << 11 << -2 << QStringLiteral("a/b/c") << QByteArray::fromHex("0b000000feffffff");
    }
    void encodesEachType()
    {
        QFETCH(int, type);
        QFETCH(int, value);
        QFETCH(QString, text);
        QFETCH(QByteArray, head);
        const QByteArray bytes = encodePacket(type, value, text);
        QCOMPARE(bytes.size(), kPacketSize);
        QCOMPARE(bytes.left(8), head);
        // UTF-16LE units, then zero to the end of the field.
        for (int i = 0; i < text.size(); ++i) {
            QCOMPARE(quint8(bytes[8 + 2 * i]), quint8(text[i].unicode() & 0xff));
            QCOMPARE(quint8(bytes[9 + 2 * i]), quint8(text[i].unicode() >> 8));
        }
        // With "id;pw", five units, the text ends at byte 18, and all of the remaining kPacketSize
        // - 18 bytes have to be zero.
        QVERIFY(bytes.mid(8 + 2 * text.size()).count('\0') == kPacketSize - 8 - 2 * text.size());
        const DataPacket back = decodePacket(bytes.constData());
        QCOMPARE(back.type, type);
        QCOMPARE(back.value, value);
        QCOMPARE(back.text, text);
    }

    void textLimits()
    {
        // Non-Latin text survives; 1024 units fill the field with no zero
        // and are read whole without running past it; 1025 are refused.
        const QString korean = QStringLiteral("\uc218\ud559;\u00e9");
        QCOMPARE(decodePacket(encodePacket(8, 0, korean).constData()).text, korean);
        const QString full(kTextUnits, QLatin1Char('x'));
        // The second record begins right behind the full text, so a decoder searching for a zero
        // unit past the field would pick up that record's type as a character.
        QByteArray twoRecords = encodePacket(7, 0, full) + encodePacket(4, 0, QStringLiteral("y"));
        QCOMPARE(decodePacket(twoRecords.constData()).text, full);
        QVERIFY(encodePacket(8, 0, QString(kTextUnits + 1, QLatin1Char('x'))).isEmpty());
        // A received text stops at its first zero unit.
        QByteArray cut = encodePacket(7, 0, QStringLiteral("abcdef"));
        // Byte 14 is the low half of the "d"; the high half of a Latin letter is zero already, so
        // clearing this one byte makes a whole zero unit.
        cut[8 + 2 * 3] = 0;
        QCOMPARE(decodePacket(cut.constData()).text, QStringLiteral("abc"));
    }

    void readerOverCutStreams_data()
    {
        // The pieces of each row must add up to three records, the length of the stream the test
        // builds.
        QTest::addColumn<QVector<int>>("cuts");
        QTest::newRow("whole") << QVector<int>{3 * kPacketSize};
        QTest::newRow("byte then rest") << QVector<int>{1, 3 * kPacketSize - 1};
        QTest::newRow("one short") << QVector<int>{kPacketSize - 1, 1, 2 * kPacketSize};
        QTest::newRow("one and a half")
            << QVector<int>{kPacketSize + kPacketSize / 2, kPacketSize / 2, kPacketSize};
        // A record has 8 + 2 * 1024 = 2056 bytes, so this is 771 pieces of 8 with no remainder.
        QTest::newRow("small pieces") << QVector<int>(3 * kPacketSize / 8, 8);
    }
    void readerOverCutStreams()
    {
        QFETCH(QVector<int>, cuts);
        const QByteArray stream = encodePacket(4, 0, QStringLiteral("ok")) +
                                  encodePacket(7, 0, QStringLiteral("7;Math")) +
                                  encodePacket(11, 5, QStringLiteral("a/b/c"));
        PacketReader reader;
        QVector<DataPacket> got;
        int at = 0;
        for (int n : cuts) {
            reader.append(stream.mid(at, n));
            at += n;
            DataPacket p;
            // One piece can complete several records, as the single piece of "whole" completes
            // three, so the reader is emptied after each append.
            while (reader.next(&p))
                got.append(p);
        }
        QCOMPARE(at, stream.size());
        QCOMPARE(got.size(), 3);
        QCOMPARE(got[0].type, 4);
        QCOMPARE(got[1].text, QStringLiteral("7;Math"));
        QCOMPARE(got[2].type, 11);
        QCOMPARE(got[2].value, 5);
        QCOMPARE(reader.buffered(), 0);
    }
};

// No widget is used here, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestUploadPackets)
#include "tst_upload_packets.moc"
