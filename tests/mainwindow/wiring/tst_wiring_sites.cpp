// Every table of an object the window makes later is applied where the object
// is made: a call site deleted from the product leaves a table no object
// gets, which the row checks (run on objects the test makes) cannot see.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>

namespace
{

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The product's sources: not the tests', benchmarks' or build folders'. The
// wiring's own are among them: a row may give the object its signal hands
// over (a network reply, a countdown) that object's table.
QStringList productSources(const QString& root)
{
    static const QStringList skipped{"tests", "bench", "fuzz", ".git"};
    QStringList out;
    QDirIterator it(root, {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString rel = QDir(root).relativeFilePath(path);
        const QString top = rel.section(QLatin1Char('/'), 0, 0);
        if (skipped.contains(top) || top.startsWith(QLatin1String("build")))
            continue;
        out << path;
    }
    return out;
}

} // namespace

class TestWiringSites : public QObject
{
    Q_OBJECT

private slots:
    void everyLateTableIsAppliedSomewhere()
    {
        const QString root = QStringLiteral(VISTREL_SOURCE_DIR);
        QStringList tables;
        const QRegularExpression declared(QStringLiteral(R"(extern\s+const\s+(?:wiring::)?LateTable<.*>\s+(k\w+))"));
        QDirIterator headers(root + QStringLiteral("/mainwindow/wiring"), {QStringLiteral("*.h")}, QDir::Files);
        while (headers.hasNext()) {
            auto m = declared.globalMatch(readAll(headers.next()));
            while (m.hasNext())
                tables << m.next().captured(1);
        }
        QVERIFY2(tables.size() > 20, qPrintable(tables.join(' ')));

        QString product;
        for (const QString& path : productSources(root))
            product += readAll(path);
        QStringList unapplied;
        for (const QString& t : tables) {
            // wire(…) or rewire(…) naming the table in the same statement.
            const QRegularExpression applied(QStringLiteral(R"((?<!un)wire\s*\([^;]*\b%1\b)").arg(t));
            if (!applied.match(product).hasMatch())
                unapplied << t;
        }
        QVERIFY2(unapplied.isEmpty(), qPrintable("no object gets: " + unapplied.join(", ")));
    }
};

QTEST_MAIN(TestWiringSites)
#include "tst_wiring_sites.moc"
