// Imports a PDF of N pages into the real main window, as dropping it on the
// window does, and prints the time for 200 and 400 pages and their ratio
// (an import that grows with the pages gives about 2). The same 200-page
// file is then split with "qpdf --pages" and its first page drawn with
// "mutool draw", the two steps every import needs at least, for comparison,
// and the import is timed with and without the program's log.
//
//   build/bench/bench_pdf_import [pages]
//   build/bench/bench_pdf_import import FILE   (one import, for outside timers)

#include "mainwindow/Note_MainDialog.h"

#include "core/log/Log.h"
#include "documents/PdfLibraryBinding.h"
#include "tests/common/PrivateWorld.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace
{

bool makePdf(const QString& path, int pages)
{
    QPdfWriter pdf(path);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(72);
    QPainter p(&pdf);
    if (!p.isActive())
        return false;
    for (int i = 0; i < pages; ++i) {
        if (i > 0)
            pdf.newPage();
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40));
        p.drawText(QRect(50, 50, 500, 200), QStringLiteral("Page %1").arg(i + 1));
        p.drawRect(40, 300, 500, 400);
    }
    return true;
}

// Seconds until every page of `file` is a note; -1 when the import stalls.
double importSeconds(Note_MainDialog& w, const QString& file, int pages)
{
    const int before = w.Board().state().m_note_datas.size();
    QElapsedTimer t;
    t.start();
    w.DirectLoadExternalPDF(file);
    while (w.Board().state().m_note_datas.size() < before + pages || !w.isEnabled()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (t.elapsed() > 600000)
            return -1;
    }
    return t.elapsed() / 1000.0;
}

// One import into a window of its own, as a teacher opens a document:
// earlier runs' notes and their background work do not weigh on it.
double freshImportSeconds(const QString& file, int pages)
{
    Note_MainDialog w(nullptr, false);
    w.show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return importSeconds(w, file, pages);
}

double toolSeconds(const QString& file, const QString& dir)
{
    const QString qpdf = QStandardPaths::findExecutable(QStringLiteral("qpdf"));
    const QString mutool = QStandardPaths::findExecutable(QStringLiteral("mutool"));
    if (qpdf.isEmpty() || mutool.isEmpty())
        return -1;
    QElapsedTimer t;
    t.start();
    QProcess split;
    split.start(qpdf, {QStringLiteral("--empty"), QStringLiteral("--pages"), file, QStringLiteral("--"),
                       dir + QStringLiteral("/split.pdf")});
    split.waitForFinished(600000);
    QProcess draw;
    draw.start(mutool, {QStringLiteral("draw"), QStringLiteral("-o"), dir + QStringLiteral("/first.png"), file,
                        QStringLiteral("1")});
    draw.waitForFinished(600000);
    return t.elapsed() / 1000.0;
}

} // namespace

int main(int argc, char** argv)
{
    PrivateWorld world;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
    // Dialogs nobody answers are closed.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            d->reject();
    });
    guard.start(50);
    auto w = std::make_unique<Note_MainDialog>(nullptr, false);
    w->show();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!PdfLibraryBinding::process().renderer()) {
        std::printf("PDF renderer not built\n");
        return 1;
    }
    QTemporaryDir dir;
    if (argc == 3 && QByteArray(argv[1]) == "import") {
        const QString file = QString::fromLocal8Bit(argv[2]);
        int doc = 0;
        const PdfRendererApi* api = PdfLibraryBinding::process().renderer();
        if (api->TPR_LoadDocument(file, QString(), &doc) != 0 || doc <= 0)
            return 1;
        const int pages = api->TPR_GetPageCount(doc);
        api->TPR_CloseDocument(doc);
        const double s = importSeconds(*w, file, pages);
        std::printf("import of %d pages: %.2f s\n", pages, s);
        return s < 0 ? 1 : 0;
    }
    const int pages = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    const QString small = dir.filePath(QStringLiteral("small.pdf"));
    const QString large = dir.filePath(QStringLiteral("large.pdf"));
    if (!makePdf(small, pages) || !makePdf(large, 2 * pages)) {
        std::printf("could not write the PDFs\n");
        return 1;
    }
    // The machine is shared: each figure is the median of five runs, the
    // import and the tools taking turns, and the ratio the median of the
    // pairs' ratios.
    auto median = [](QVector<double> v) {
        std::sort(v.begin(), v.end());
        return v.isEmpty() ? 0.0 : v[v.size() / 2];
    };
    importSeconds(*w, small, pages); // warm-up
    w.reset();
    QVector<double> imports, larges, tools, ratios;
    for (int i = 0; i < 5; ++i) {
        const double a = freshImportSeconds(small, pages);
        const double t = toolSeconds(small, dir.path());
        imports.append(a);
        tools.append(t);
        if (a > 0 && t > 0)
            ratios.append(a / t);
    }
    for (int i = 0; i < 3; ++i)
        larges.append(freshImportSeconds(large, 2 * pages));
    // The same import with every message dropped, then with the program's log
    // (file and terminal) taking them, in turns.
    QVector<double> quiet, logged;
    for (int i = 0; i < 3; ++i) {
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        quiet.append(freshImportSeconds(small, pages));
        vlog::startLog();
        logged.append(freshImportSeconds(small, pages));
    }
    qInstallMessageHandler(nullptr);
    const double a = median(imports), b = median(larges);
    std::printf("import of %d pages: %.2f s (median of 5)\n", pages, a);
    std::printf("import of %d pages: %.2f s (median of 3; ratio %.2f)\n", 2 * pages, b, a > 0 ? b / a : 0.0);
    std::printf("qpdf --pages and mutool draw of page 1 on the %d-page file: %.2f s (import / tools %.2f, "
                "median of the pairs)\n",
                pages, median(tools), median(ratios));
    const double q = median(quiet), l = median(logged);
    std::printf("import of %d pages without the log: %.2f s, with the log: %.2f s (ratio %.2f, median of 3)\n",
                pages, q, l, q > 0 ? l / q : 0.0);
    return 0;
}
