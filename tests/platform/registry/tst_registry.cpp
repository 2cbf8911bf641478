// Registry values in the settings folder's INI file, and the screen-capture
// source's values the recording writes there.

#include "platform/registry/Registry.h"
#include "recording/config/RecordConfig.h"

#include <QtTest>

class TestRegistry : public QObject
{
    Q_OBJECT

private slots:
    void valuesSurviveInTheIniFile()
    {
        QTemporaryDir dir;
        const QString file = registry::filePath(dir.path() + QStringLiteral("/settings"));
        {
            registry::Key key(file, QStringLiteral("HKEY_CURRENT_USER\\Software\\Office\\Paths"));
            QVERIFY(key.setInt(QStringLiteral("count"), -12));
            QVERIFY(key.setString(QStringLiteral("program"), QStringLiteral("/opt/Büro 1,5/soffice")));
            QVERIFY(key.setString(QStringLiteral("a/b"), QStringLiteral("slash in the name")));
        }
        const registry::Key again(file, QStringLiteral("HKEY_CURRENT_USER\\Software\\Office\\Paths"));
        QCOMPARE(again.intValue(QStringLiteral("count")), -12);
        QCOMPARE(again.stringValue(QStringLiteral("program")), QStringLiteral("/opt/Büro 1,5/soffice"));
        QCOMPARE(again.stringValue(QStringLiteral("a/b")), QStringLiteral("slash in the name"));
        QCOMPARE(again.intValue(QStringLiteral("program"), 7), 7); // not a number
        QCOMPARE(again.intValue(QStringLiteral("missing"), 3), 3);
        // Another key path sees none of it.
        QVERIFY(!registry::Key(file, QStringLiteral("HKEY_CURRENT_USER\\Software\\Other")).contains("count"));

        registry::Key key(file, QStringLiteral("HKEY_CURRENT_USER\\Software\\Office\\Paths"));
        QVERIFY(key.remove(QStringLiteral("count")));
        QVERIFY(!key.contains(QStringLiteral("count")));
    }

    void screenCaptureValues()
    {
        QTemporaryDir dir;
        const QString file = registry::filePath(dir.path());
        recconfig::ScreenCaptureValues v;
        v.startX = -1920; // a monitor left of the first
        v.startY = 10;
        v.captureWidth = 1281;
        v.captureHeight = 721;
        v.micUse = 1;
        v.pcSoundUse = 0;
        QVERIFY(recconfig::writeScreenCaptureValues(file, v));

        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        // The registry's key path is the group; the value names stay as they are.
        QVERIFY2(text.contains("[HKEY_CURRENT_USER]"), text.constData());
        QVERIFY2(text.contains("Software\\screen-capture-recorder\\start_x=-1920"), text.constData());
        QVERIFY(text.contains("capture_width=1281"));
        QVERIFY(text.contains("pcsound_use=0"));

        const recconfig::ScreenCaptureValues r = recconfig::readScreenCaptureValues(file);
        QCOMPARE(r.startX, -1920);
        QCOMPARE(r.startY, 10);
        QCOMPARE(r.captureWidth, 1281);
        QCOMPARE(r.captureHeight, 721);
        QCOMPARE(r.micUse, 1);
        QCOMPARE(r.pcSoundUse, 0);
    }

    void unwritableFileIsReported()
    {
        QTemporaryDir dir;
        QFile blocker(dir.filePath(QStringLiteral("settings")));
        QVERIFY(blocker.open(QIODevice::WriteOnly)); // a file where the folder should be
        blocker.close();
        registry::Key key(registry::filePath(blocker.fileName()),
                          QStringLiteral("HKEY_CURRENT_USER\\Software\\x"));
        QVERIFY(!key.setInt(QStringLiteral("v"), 1));
    }
};

QTEST_GUILESS_MAIN(TestRegistry)
#include "tst_registry.moc"
