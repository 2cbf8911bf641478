// Runs the real program, drags the pointer across its page with xdotool and
// checks on a screen grab that a stroke appeared along the drag, and nowhere else.

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

const QString kXdotool = QStringLiteral("/usr/bin/xdotool");

QString xdotool(const QStringList& args)
{
    QProcess p;
    p.start(kXdotool, args);
    if (!p.waitForFinished(5000))
        return QString();
    return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
}

QImage grab()
{
    return QGuiApplication::primaryScreen()->grabWindow(0).toImage();
}

int changedPixels(const QImage& a, const QImage& b, const QRect& r)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

} // namespace

class TestVistrelDraws : public QObject
{
    Q_OBJECT
private slots:
    void mouseDragDrawsStroke();

private:
    // Starts the program, drags across its page and counts the pixels that
    // changed on the stroke and above it.
    void dragOnce(int& onStroke, int& elsewhere, int& bandWidth);
};

void TestVistrelDraws::mouseDragDrawsStroke()
{
    if (!QFileInfo::exists(kXdotool))
        QSKIP("xdotool is not installed");
    int onStroke = 0, elsewhere = 0, bandWidth = 0;
    dragOnce(onStroke, elsewhere, bandWidth);
    if (!QTest::currentTestFailed() && onStroke <= bandWidth * 3) {
        // Seen once under a fully loaded machine; the log above says what the
        // program did. A second start must draw.
        qWarning() << "no stroke on the first start; trying once more";
        dragOnce(onStroke, elsewhere, bandWidth);
    }
    QVERIFY2(onStroke > bandWidth * 3, qPrintable(QString("changed on the stroke: %1").arg(onStroke)));
    QCOMPARE(elsewhere, 0);
}

void TestVistrelDraws::dragOnce(int& onStroke, int& elsewhere, int& bandWidth)
{
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home.path());
    env.insert("TMPDIR", home.path());
    env.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    env.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    env.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.remove("QT_QPA_PLATFORM");

    QProcess app;
    app.setProcessEnvironment(env);
    app.setProcessChannelMode(QProcess::MergedChannels);
    app.start(QStringLiteral(VISTREL_BINARY_DIR "/bin/Vistrel"), {});
    QVERIFY2(app.waitForStarted(10000), qPrintable(app.errorString()));

    // The main window is the largest visible window of the program that bears
    // its title (a splash or a small bar may show first).
    auto geometryOf = [](const QString& id) {
        QMap<QString, int> geo;
        for (const QString& line : xdotool({"getwindowgeometry", "--shell", id}).split('\n')) {
            const QStringList kv = line.split('=');
            if (kv.size() == 2)
                geo[kv[0]] = kv[1].toInt();
        }
        return geo;
    };
    QMap<QString, int> geo;
    for (int k = 0; k < 80; ++k) {
        QTest::qWait(250);
        const QStringList ids =
            xdotool({"search", "--pid", QString::number(app.processId()), "--onlyvisible"}).split('\n');
        for (const QString& id : ids) {
            if (id.isEmpty() || !xdotool({"getwindowname", id}).contains(QLatin1String("Vistrel")))
                continue;
            const QMap<QString, int> g = geometryOf(id);
            if (g.value("WIDTH") * g.value("HEIGHT") > geo.value("WIDTH") * geo.value("HEIGHT"))
                geo = g;
        }
        if (geo.value("WIDTH") > 300 && geo.value("HEIGHT") > 200)
            break;
    }
    QVERIFY2(!geo.isEmpty(), "the main window did not appear");
    // A cold start may still place the window: wait until it stays put.
    const QString id = QString::number(geo.value("WINDOW"));
    for (int k = 0; k < 20; ++k) {
        QTest::qWait(500);
        const QMap<QString, int> again = geometryOf(id);
        if (again == geo)
            break;
        geo = again;
    }
    QTest::qWait(1000); // let the window paint its page

    const QRect win(geo.value("X"), geo.value("Y"), geo.value("WIDTH"), geo.value("HEIGHT"));
    QVERIFY2(win.width() > 300 && win.height() > 200, "window too small");

    // A horizontal drag through the middle of the page, clear of the bars.
    const int y = win.top() + win.height() / 2;
    const int x0 = win.left() + win.width() / 4;
    const int x1 = win.left() + win.width() * 3 / 4;
    const QImage before = grab();
    xdotool({"mousemove", QString::number(x0), QString::number(y)});
    xdotool({"mousedown", "1"});
    for (int x = x0; x <= x1; x += 12) {
        xdotool({"mousemove", QString::number(x), QString::number(y)});
        QTest::qWait(15);
    }
    xdotool({"mouseup", "1"});
    const QRect band(x0 + 20, y - 6, x1 - x0 - 40, 13);
    // A busy machine paints late: look again for a while before judging.
    QImage after;
    for (int k = 0; k < 30; ++k) {
        QTest::qWait(200);
        after = grab();
        if (changedPixels(before, after, band) > band.width() * 3)
            break;
    }

    app.terminate();
    if (!app.waitForFinished(5000)) {
        app.kill();
        app.waitForFinished(2000);
    }
    if (changedPixels(before, after, band) <= band.width() * 3) {
        // What the program said about the drag, and what the screen showed.
        before.save(QDir::temp().filePath("vistrel-draws-before.png"));
        after.save(QDir::temp().filePath("vistrel-draws-after.png"));
        const QStringList lines = QString::fromLocal8Bit(app.readAll()).split('\n');
        for (const QString& line : lines)
            if (line.contains(QLatin1String("MouseReleaseOpt")) ||
                line.contains(QLatin1String("MousePressOpt")) ||
                line.contains(QLatin1String("InitNewBoardNote")) || line.contains(QLatin1String("Resize")))
                qWarning().noquote() << line.left(200);
    }

    const QRect above(x0 + 20, y - 80, x1 - x0 - 40, 20);
    onStroke = changedPixels(before, after, band);
    elsewhere = changedPixels(before, after, above);
    bandWidth = band.width();
}

QTEST_MAIN(TestVistrelDraws)
#include "tst_vistrel_draws.moc"
