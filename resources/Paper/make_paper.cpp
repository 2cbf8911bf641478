// Writes the template pages of the ruled board kinds, one PDF per kind, into
// the folder given on the command line.

#include "pages/notes/PaperRuling.h"

#include <QDir>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: make_paper <folder>\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "make_paper: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    const QSizeF size = paperruling::pageSize();
    for (const QString& kind : paperruling::kinds()) {
        const QString path = folder.filePath(kind + QStringLiteral(".pdf"));
        QPdfWriter pdf(path);
        pdf.setCreator(QStringLiteral("Vistrel"));
        pdf.setTitle(kind);
        pdf.setResolution(72);
        pdf.setPageSize(QPageSize(size, QPageSize::Point, kind, QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter;
        if (!painter.begin(&pdf)) {
            std::fprintf(stderr, "make_paper: cannot write %s\n", qPrintable(path));
            return 1;
        }
        paperruling::draw(painter, kind, QRectF(QPointF(0, 0), size));
        painter.end();
    }
    return 0;
}
