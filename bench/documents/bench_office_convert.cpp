// Converts a 20-page word document to PDF as the import does, through the
// converter (its own profile, kept for its life), against LibreOffice run by
// hand the same way on the same file with a profile of its own. Both warm up
// once; then each runs `runs` times and the medians are printed.
//
//   build/bench/bench_office_convert [runs]

#include "platform/office/OfficeConverter.h"
#include "tests/documents/OfficeFiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace
{

QByteArray twentyPages()
{
    QByteArray body;
    for (int i = 0; i < 20; ++i)
        body += QStringLiteral("<text:p%1>Page %2 of the handout.</text:p>")
                    .arg(i ? QStringLiteral(" text:style-name=\"P2\"") : QString())
                    .arg(i + 1)
                    .toUtf8();
    QByteArray doc = officefiles::twoPageText();
    const int from = doc.indexOf("<text:p>First page");
    const int to = doc.indexOf("</office:text>");
    return doc.left(from) + body + doc.mid(to);
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 3;
    const QString soffice = office::findSoffice();
    if (soffice.isEmpty()) {
        std::printf("LibreOffice is not installed\n");
        return 1;
    }
    QTemporaryDir dir;
    const QString fodt = dir.filePath(QStringLiteral("handout.fodt"));
    officefiles::write(fodt, twentyPages());
    const QString docx = officefiles::saveAs(soffice, dir.filePath(QStringLiteral("make")), fodt,
                                             QStringLiteral("docx"));
    if (docx.isEmpty()) {
        std::printf("could not make the document\n");
        return 1;
    }
    office::Converter ours;
    const QString byHandProfile = dir.filePath(QStringLiteral("hand"));
    std::vector<double> a, b;
    int pages = 0;
    for (int i = 0; i <= runs; ++i) {
        QTemporaryDir out1, out2;
        QElapsedTimer t;
        t.start();
        const office::Result r = ours.toPdf(docx, out1.path());
        const double ta = t.elapsed() / 1000.0;
        pages = r.pageCount;
        t.restart();
        officefiles::saveAs(soffice, byHandProfile, docx, QStringLiteral("pdf"));
        const double tb = t.elapsed() / 1000.0;
        if (i > 0) { // the first of each made its profile
            a.push_back(ta);
            b.push_back(tb);
        }
    }
    std::printf("20-page document, %d PDF pages, %d runs\n", pages, runs);
    std::printf("converter: median %.2f s\n", median(a));
    std::printf("soffice --headless --convert-to pdf: median %.2f s (ratio %.2f)\n", median(b),
                median(b) > 0 ? median(a) / median(b) : 0.0);
    return 0;
}
