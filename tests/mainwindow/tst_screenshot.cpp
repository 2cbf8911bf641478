// The real program on a private X server: wait for its window, grab it and
// check that the form's buttons are where the form puts them at ratio 1.

#include "common/ProgramRun.h"

#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace
{

// Absolute position and size of the program's top-level window.
QRect windowRect()
{
    QProcess info;
    info.start(QStringLiteral("/usr/bin/xwininfo"), {"-name", ProgramRun::title()});
    if (!info.waitForFinished(5000) || info.exitCode() != 0)
        return QRect();
    const QString out = QString::fromLocal8Bit(info.readAllStandardOutput());
    auto value = [&out](const char* label) {
        const QRegularExpression re(QString::fromLatin1(label) + QStringLiteral(":\\s*(-?\\d+)"));
        return re.match(out).captured(1).toInt();
    };
    return QRect(value("Absolute upper-left X"), value("Absolute upper-left Y"), value("Width"),
                 value("Height"));
}

// Largest colour difference over the opaque middle of a 40 x 40 button.
int buttonDifference(const QImage& shot, QPoint at, const QString& picture)
{
    const QImage expected = QImage(picture).convertToFormat(QImage::Format_ARGB32);
    if (expected.isNull() || !shot.rect().contains(QRect(at, expected.size())))
        return 255;
    int worst = 0;
    for (int y = 8; y < 32; ++y) {
        for (int x = 8; x < 32; ++x) {
            const QColor a = shot.pixelColor(at.x() + x, at.y() + y);
            const QColor b = expected.pixelColor(x, y);
            worst = qMax(worst, qMax(qAbs(a.red() - b.red()),
                                     qMax(qAbs(a.green() - b.green()), qAbs(a.blue() - b.blue()))));
        }
    }
    return worst;
}

} // namespace

class TestScreenshot : public QObject
{
    Q_OBJECT
private slots:
    void formAtRatioOne()
    {
        if (!QFileInfo::exists("/usr/bin/xwininfo"))
            QSKIP("xwininfo (x11-utils) is not installed");
        ProgramRun run;
        run.env().remove("QT_QPA_PLATFORM");
        QVERIFY(run.start());
        QVERIFY2(run.waitUntilAnswering(30000), "the window did not come up");

        const QString pictures = QStringLiteral(VISTREL_SOURCE_DIR "/resources/images/MainBtn/");
        struct Expect {
            QPoint at;
            const char* picture;
        };
        // Form geometry of the top bar, skinned from the button table (the
        // bars are not slid at start; undo and redo follow the drawing state).
        const Expect buttons[] = {{{10, 10}, "Menu1"},     {{80, 10}, "Capture1"}, {{120, 10}, "Image1"},
                                  {{160, 10}, "ClipArt1"}, {{200, 10}, "Select1"}, {{680, 10}, "Zoom1"},
                                  {{880, 10}, "Window1"},  {{920, 10}, "PTMode1"}, {{1110, 10}, "MenuHide1"}};
        QRect rect;
        QImage shot;
        int worst = 255;
        QElapsedTimer t;
        t.start();
        // Painting follows the first answer shortly; give it a moment.
        while (t.elapsed() < 10000) {
            rect = windowRect();
            if (rect.width() > 0) {
                shot = QGuiApplication::primaryScreen()
                           ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
                           .toImage();
                worst = 0;
                for (const Expect& e : buttons)
                    worst = qMax(worst, buttonDifference(shot, e.at, pictures + e.picture + ".png"));
                if (worst <= 12)
                    break;
            }
            QTest::qWait(100);
        }
        if (worst > 12)
            shot.save(QDir::temp().filePath("vistrel-screenshot-failure.png"));
        QVERIFY2(rect.width() >= 705 && rect.height() >= 400,
                 qPrintable(QString("window %1x%2").arg(rect.width()).arg(rect.height())));
        QVERIFY2(worst <= 12, qPrintable(QString("button pictures differ by %1").arg(worst)));

        QVERIFY(run.closeAndWait(20000));
        QCOMPARE(run.process().exitCode(), 0);
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
