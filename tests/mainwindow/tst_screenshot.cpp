// The real program on a private X server: wait for its window, grab it and
// check that its tool bar is where the layout puts it at ratio 1.

#include "common/ProgramRun.h"
#include "toolbar/docked/DockedLayout.h"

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

        // At the default menu location the top docked bar stands in for the
        // form's own bar, whose widgets are hidden: the bar's groups lie where
        // the docked layout puts them at ratio 1, and the form's menu button
        // corner shows the plain page.
        const DockedLayout::Result bar = DockedLayout::Row(DockedLayout::Metrics(1.0), false, false);
        QRect rect;
        QImage shot;
        bool found = false;
        QElapsedTimer t;
        t.start();
        // Painting follows the first answer shortly; give it a moment.
        while (t.elapsed() < 10000 && !found) {
            rect = windowRect();
            if (rect.width() > 0) {
                shot = QGuiApplication::primaryScreen()
                           ->grabWindow(0, rect.x(), rect.y(), rect.width(), rect.height())
                           .toImage();
                const QPoint origin = DockedLayout::Place(
                    DockedLayout::Top, QPoint(rect.width() / 2, rect.height() / 2), bar.barSize, 1.0);
                // The plain page at the left edge's middle: the middle of the
                // window holds the login form on a fresh profile.
                const QColor page = shot.pixelColor(30, rect.height() / 2);
                const QRect groups[] = {bar[DockedLayout::Bar1], bar[DockedLayout::Bar2]};
                found = shot.pixelColor(30, 30) == page;
                for (const QRect& g : groups) {
                    // The group's label shows a light veil over the page at its middle row.
                    const QPoint mid = origin + QPoint(g.left() + 2, g.center().y());
                    found = found && shot.pixelColor(mid) != page;
                }
            }
            if (!found)
                QTest::qWait(100);
        }
        if (!found)
            shot.save(QDir::temp().filePath("vistrel-screenshot-failure.png"));
        QVERIFY2(rect.width() >= 705 && rect.height() >= 400,
                 qPrintable(QString("window %1x%2").arg(rect.width()).arg(rect.height())));
        QVERIFY2(found, "the docked tool bar is not where its layout puts it");

        QVERIFY(run.closeAndWait(20000));
        QCOMPARE(run.process().exitCode(), 0);
    }
};

QTEST_MAIN(TestScreenshot)
#include "tst_screenshot.moc"
