// A process without a QGuiApplication gets an error code, not a crash.

#include "tests/platform/tpx/TpxLibrary.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestTpxNoGui : public QObject
{
    Q_OBJECT

private slots:
    void refusesWithoutGuiApplication()
    {
        TpxLibrary tpx;
        QVERIFY2(tpx.load(), qPrintable(tpx.lib.errorString()));
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("page.pdf"));

        // Both ways of opening a document fail here, so the calls after them meet the missing
        // document, not the missing application.
        QCOMPARE(tpx.TPX_NewPDF(200, 100, 1.0, QString(), QColor(Qt::white)), TPX_ERR_NO_GUI);
        QCOMPARE(tpx.TPX_NewPDFFrom(QStringLiteral("WhiteBoard"), 200, 100, 200, 100, 0, 0), TPX_ERR_NO_GUI);
        QCOMPARE(tpx.TPX_PainterSetPage_Pre(), TPX_ERR_NO_DOCUMENT);
        // Returns nothing to compare; it only has to come back without a document open.
        tpx.TPX_DrawFreePen({QPointF(1, 1), QPointF(5, 5)});
        QCOMPARE(tpx.TPX_SavePDF(out), TPX_ERR_NO_DOCUMENT);
        tpx.TPX_Close();
        QVERIFY(!QFile::exists(out));
    }
};

// The guiless main creates a QCoreApplication, so no QGuiApplication exists while the test runs.
QTEST_GUILESS_MAIN(TestTpxNoGui)
#include "tst_tpx_no_gui.moc"
