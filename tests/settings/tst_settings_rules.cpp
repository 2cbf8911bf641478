// What the settings window's controls mean, without a window: the index and
// slider mappings, the automatic-stop check, shortcut texts and duplicates,
// and the microphone test's WAV files.

#include "settings/audio/MicSample.h"
#include "settings/rules/SettingsRules.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace envrules;

// Checks plain functions by fixed inputs and expected results, so no test depends on another or on
// an order. The larger sets are tables in a _data method that the test of the same name runs row
// by row. Only the WAV test touches the disk, writing and reading back in a temporary folder.
class TestSettingsRules : public QObject
{
    Q_OBJECT

private slots:
    void comboMappings()
    {
        // Quality lists low to high, stored high to low; the base page starts
        // with the chalk board.
        QCOMPARE(videoQualityFor(0), 2);
        QCOMPARE(videoQualityFor(2), 0);
        // Positions 0 to 2 map to 2 minus the position; anything beyond gives -1, and the reverse
        // mapping answers an unknown quality in the same way.
        QCOMPARE(videoQualityFor(3), -1);
        QCOMPARE(qualityIndexFor(2), 0);
        QCOMPARE(qualityIndexFor(5), -1);
        QCOMPARE(basePageFor(0), 2);
        QCOMPARE(basePageFor(1), 0);
        QCOMPARE(basePageFor(2), 1);
        QCOMPARE(basePageFor(3), -1);
        // Going from page to position and back must return the same page, so a change to one of
        // the two mappings has to be made in the other as well.
        for (int page = 0; page <= 2; ++page)
            QCOMPARE(basePageFor(basePageIndexFor(page)), page);
        QCOMPARE(basePageIndexFor(7), -1);
        // Empty parts stay items.
        QCOMPARE(splitItems(QStringLiteral(" a//b ")), QStringList({"a", "", "b"}));
    }

    // The rows fit a diameter of 20 plus 0.8 for each percent and an alpha of 255 times the
    // percentage, both cut down to whole numbers. Position 99 gives 99.2, so 99, and 252.45, so
    // 252.
    void sliders_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("diameter");
        QTest::addColumn<int>("alpha");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0 << 20 << 0 << "0%";
        QTest::newRow("1") << 1 << 20 << 2 << "1%";
        QTest::newRow("20") << 20 << 36 << 51 << "20%";
        QTest::newRow("50") << 50 << 60 << 127 << "50%";
        QTest::newRow("99") << 99 << 99 << 252 << "99%";
        QTest::newRow("100") << 100 << 100 << 255 << "100%";
    }
    void sliders()
    {
        QFETCH(int, value);
        QFETCH(int, diameter);
        QFETCH(int, alpha);
        QFETCH(QString, label);
        QCOMPARE(highlightDiameterFor(value), diameter);
        QCOMPARE(highlightAlphaFor(value), alpha);
        QCOMPARE(sliderLabel(value), label);
    }

    void sampleRadiusAndColour()
    {
        QCOMPARE(sampleRadius(60, 1.0), 30);
        // Half of 60 scaled by 1.25 is 37.5, and the fraction is dropped, not rounded up.
        QCOMPARE(sampleRadius(60, 1.25), 37);
        QColor c;
        QVERIFY(parseRgb(QStringLiteral(" 10/20/30 "), &c));
        QCOMPARE(c, QColor(10, 20, 30));
        // An empty part between the slashes counts as 0, but all three parts must be there.
        QVERIFY(parseRgb(QStringLiteral("10//30"), &c));
        QCOMPARE(c.green(), 0);
        // Set to a known colour first, to show that a refused text leaves the caller's colour
        // untouched.
        c = Qt::blue;
        QVERIFY(!parseRgb(QStringLiteral("10/20"), &c));
        QCOMPARE(c, QColor(Qt::blue));
        QCOMPARE(rgbText(QColor(10, 20, 30)), QStringLiteral("10/20/30"));
    }

    // The limit applies to the whole time, not to the seconds field: one minute with 0 seconds
    // passes, while totals of 1 to 9 seconds are refused. A total of 0 means no stop and is
    // accepted.
    void autoStop_data()
    {
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("m");
        QTest::addColumn<int>("s");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("no stop") << 0 << 0 << 0 << true;
        QTest::newRow("1 s") << 0 << 0 << 1 << false;
        QTest::newRow("9 s") << 0 << 0 << 9 << false;
        QTest::newRow("10 s") << 0 << 0 << 10 << true;
        QTest::newRow("1 min") << 0 << 1 << 0 << true;
        QTest::newRow("longest") << 23 << 59 << 59 << true;
    }
    void autoStop()
    {
        QFETCH(int, h);
        QFETCH(int, m);
        QFETCH(int, s);
        QFETCH(bool, accepted);
        QCOMPARE(autoStopAccepted(h, m, s), accepted);
    }

    // The order is always Ctrl, Shift, Alt, key, whatever the combination. Parts that are absent
    // leave no stray plus sign, so Alt without a key is just "Alt".
    void shortcutTexts_data()
    {
        QTest::addColumn<bool>("ctrl");
        QTest::addColumn<bool>("shift");
        QTest::addColumn<bool>("alt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        QTest::newRow("ctrl shift c") << true << true << false << "C"
                                      << "Ctrl+Shift+C";
        QTest::newRow("shift alt h") << false << true << true << "H"
                                     << "Shift+Alt+H";
        QTest::newRow("all") << true << true << true << "X"
                             << "Ctrl+Shift+Alt+X";
        QTest::newRow("alt alone") << false << false << true << ""
                                   << "Alt";
        QTest::newRow("ctrl alone") << true << false << false << ""
                                    << "Ctrl";
        QTest::newRow("key alone") << false << false << false << "Page Up"
                                   << "Page Up";
        QTest::newRow("nothing") << false << false << false << ""
                                 << "";
    }
    void shortcutTexts()
    {
        QFETCH(bool, ctrl);
        QFETCH(bool, shift);
        QFETCH(bool, alt);
        QFETCH(QString, key);
        QFETCH(QString, text);
        QCOMPARE(shortcutText(ctrl, shift, alt, key), text);
    }

    void duplicatesAndDefaults()
    {
        QVector<bool> marked;
        // Every copy is marked, the first included, and the result has one entry for each text.
        // The return value says whether anything was marked.
        QVERIFY(markDuplicates({"F9", "F12", "F9", "", ""}, &marked));
        QCOMPARE(marked, QVector<bool>({true, false, true, false, false}));
        // Empty texts are never duplicates of each other.
        QVERIFY(!markDuplicates({"", "", "F1"}, &marked));
        QCOMPARE(shortcutDefault(1), QStringLiteral("F12"));
        QCOMPARE(shortcutDefault(14), QStringLiteral("Page Up"));
        QCOMPARE(shortcutDefault(18), QStringLiteral("Alt+F12"));
        QVERIFY(shortcutDefault(19).isEmpty());
    }

    void devicesAndAddresses()
    {
        // 46050 lies exactly 1950 from both 44100 and 48000, so this settles the tie in favour of
        // the lower rate, which is also listed first.
        QCOMPARE(closestValue({24000, 44100, 48000}, 46050), 44100);
        QCOMPARE(closestValue({44100, 48000}, 24000), 44100);
        // With no values to choose from the answer is 0, so a caller has to expect a rate that
        // cannot be used.
        QCOMPARE(closestValue({}, 48000), 0);
        QCOMPARE(resolutionIndexFor(QStringLiteral("QVGA (320x240)")), 1);
        QCOMPARE(resolutionIndexFor(QStringLiteral("VGA (640x480)")), 4);
        QCOMPARE(resolutionIndexFor(QStringLiteral("1080P (1920x1080)")), 7);
        QCOMPARE(resolutionIndexFor(QStringLiteral("vga")), -1);
        QCOMPARE(micTestFormat(QStringLiteral("192 kbps")).sampleRate, 48000);
        // The number is read even when other text follows the unit. A text without one, like "odd"
        // below, falls back to 48000.
        QCOMPARE(micTestFormat(QStringLiteral("96 kbps (low)")).sampleRate, 24000);
        QCOMPARE(micTestFormat(QStringLiteral("320 kbps")).quality, 4);
        QCOMPARE(micTestFormat(QStringLiteral("odd")).sampleRate, 48000);
        QVERIFY(isWebAddress(QStringLiteral("https://www.vistrel.example/theme/basic/faq.php")));
        QVERIFY(isWebAddress(QStringLiteral("http://host/")));
        // A scheme other than http or https is refused, and so is a bare path without any scheme.
        QVERIFY(!isWebAddress(QStringLiteral("file:///etc/passwd")));
        QVERIFY(!isWebAddress(QStringLiteral("javascript:alert(1)")));
        QVERIFY(!isWebAddress(QStringLiteral("/usr/bin/xterm")));
    }

    // A sound server that hands the sound on late still gives a sample of
    // the whole length; a source that sends nothing ends the test all the same.
    void micTestEndsWithAWholeSample_data()
    {
        // The type must match the column exactly, so the rows wrap their numbers in qint64; a
        // plain literal would be streamed as an int.
        QTest::addColumn<qint64>("recorded");
        QTest::addColumn<int>("elapsed");
        QTest::addColumn<bool>("done");
        QTest::newRow("on time, at the tenth step") << qint64(4980) << 5000 << true;
        QTest::newRow("on time, a step before") << qint64(4480) << 4500 << false;
        QTest::newRow("three seconds late") << qint64(2001) << 5000 << false;
        QTest::newRow("late, caught up") << qint64(4760) << 8000 << true;
        QTest::newRow("nothing yet") << qint64(0) << 9500 << false;
        QTest::newRow("nothing, given up") << qint64(0) << 10000 << true;
    }
    void micTestEndsWithAWholeSample()
    {
        QFETCH(qint64, recorded);
        QFETCH(int, elapsed);
        QFETCH(bool, done);
        // The sample is to last 5000 ms, checked every 500 ms. The rows fit an end once the
        // recording is within one step of that, so 4760 passes and 4480 does not, or once twice
        // the length has gone by.
        QCOMPARE(micTestDone(recorded, elapsed, 5000, 500), done);
    }

    void wavRoundTrip()
    {
        QTemporaryDir dir;
        QAudioFormat f;
        f.setSampleRate(48000);
        f.setChannelCount(1);
        f.setSampleSize(16);
        f.setCodec(QStringLiteral("audio/pcm"));
        f.setSampleType(QAudioFormat::SignedInt);
        f.setByteOrder(QAudioFormat::LittleEndian);
        // At 48000 samples a second, one channel and 2 bytes each, a second takes 96000 bytes, so
        // 9600 bytes last 100 ms. The check below expects 100000 because durationForBytes counts
        // in microseconds.
        const QByteArray samples(9600, '\x11'); // 100 ms
        QFile out(dir.filePath("a.wav"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(micsample::wavHeader(f, quint32(samples.size())) + samples);
        // Closing flushes the buffered bytes, so the reader that opens the file by name finds all
        // of it.
        out.close();
        QAudioFormat back;
        QByteArray read;
        QVERIFY(micsample::readWav(dir.filePath("a.wav"), &back, &read));
        QCOMPARE(back.sampleRate(), 48000);
        QCOMPARE(back.channelCount(), 1);
        QCOMPARE(back.sampleSize(), 16);
        QCOMPARE(read, samples);
        QCOMPARE(back.durationForBytes(read.size()), qint64(100000));
        QFile junk(dir.filePath("b.wav"));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        // The opening marks look like a WAV file, but no format or data part follows, so the
        // reader has to look beyond them before it accepts a file.
        junk.write("RIFF....WAVEjunk");
        junk.close();
        QVERIFY(!micsample::readWav(dir.filePath("b.wav"), &back, &read));
    }
};

QTEST_GUILESS_MAIN(TestSettingsRules)
#include "tst_settings_rules.moc"
