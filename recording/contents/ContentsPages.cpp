#include "recording/contents/ContentsPages.h"

#include "documents/PdfLibraryBinding.h"
#include "documents/TaskPdfPages.h"
#include "pages/PageComposer.h"
#include "storage/ProjectArchive.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QImage>

#include <cmath>

namespace contentspages
{

QString resultName(const QString& folder, const QString& baseName)
{
    return QStringLiteral("%1/%2%3").arg(folder, baseName, QStringLiteral(".pdf"));
}

namespace
{

// Starts the note's page in the exporter; its result, 0 when made.
int startPage(const Input& in, const PdfExporterApi& tpx, const PageSource& source, const NoteInfo& note,
              int noteIndex)
{
    switch (note.type) {
    case ntBoard: {
        if (PageComposer::isBoardName(note.path))
            return tpx.TPX_NewPDF(in.viewWidth, in.viewHeight, in.dpiRatio, in.bgFile,
                                  PageComposer::boardColor(note.path, in.whiteBoard));
        const QSize base = source.fit ? source.fit(note).baseImageSize : QSize();
        return tpx.TPX_NewPDFFrom(note.path, base.width(), base.height(), base.width(), base.height(), 0, 0);
    }
    case ntPicture: {
        const int ret =
            tpx.TPX_NewPDF(in.viewWidth, in.viewHeight, in.dpiRatio, QString(), QColor(255, 255, 255));
        if (ret == 0 && source.fit) {
            const PageFit fit = source.fit(note);
            const QImage img =
                QImage(note.path).scaled(fit.size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
            tpx.TPX_PainterSetPage();
            tpx.TPX_DrawImage(fit.offset.x(), fit.offset.y(), img);
            tpx.TPX_PainterFinishPage();
        }
        // A picture that does not load leaves the page white.
        return ret;
    }
    case ntPdf: {
        const QString single = source.singlePagePdf ? source.singlePagePdf(noteIndex) : QString();
        // The page where the view showed it, with its own shape: the ink of
        // the event files lies over it there.
        QRect place(0, 0, in.viewWidth, in.viewHeight);
        if (source.fit) {
            const PageFit fit = source.fit(note);
            if (fit.size.width() > 0 && fit.size.height() > 0)
                place = QRect(fit.offset, fit.size);
        }
        tpx.TPX_SetImageConvOption(1, 0, 95, 90);
        const int ret = tpx.TPX_NewPDFFrom(single, place.width(), place.height(), in.viewWidth, in.viewHeight,
                                           place.x(), place.y());
        tpx.TPX_SetImageConvOption(0, 0, 95, 100);
        return ret;
    }
    default:
        return -1;
    }
}

} // namespace

Result makePagePdf(const Input& in, const Libraries& libs, const PageSource& source, const QString& stepText,
                   const ContentsProgress& progress)
{
    Result r;
    const int V = in.visits.size();
    const QString result = resultName(in.folder, in.baseName);
    qDebug() << "----------------------";
    if (!libs.exporter) {
        r.ok = false;
        r.error = QStringLiteral("PDF exporter is not available");
    } else if (V >= 2 && !libs.editor) {
        r.ok = false;
        r.error = QStringLiteral("PDF editor is not available");
    }
    QStringList mergeList, deleteList;
    int j = 0;
    for (int i = 0; i < V; ++i) {
        const int idx = in.visits.noteIndex[i];
        if (idx < 0 || idx >= in.notes.size())
            continue;
        const NoteInfo& note = in.notes[idx];
        qDebug() << "contents page | type :" << note.type << "| path :" << note.path;
        if (r.noteKeys.contains(note.create_data))
            continue;
        r.noteKeys.append(note.create_data);

        // The pictures first: they do not depend on the PDF.
        // Template boards are PDF files here too, but only PDF pages get a
        // rendered picture.
        savePageImages(libs.renderer, note.type == ntPdf ? note.path : QString(), in.folder, in.baseName,
                       note.page, note.page_option, j, note.path, in.whiteBoard, in.pageWidth, in.pageHeight,
                       in.stop.get());
        ++j;
        if (!r.ok)
            continue;

        const PdfExporterApi& tpx = *libs.exporter;
        const int made = startPage(in, tpx, source, note, idx);
        const QString name =
            V == 1
                ? result
                : QStringLiteral("%1/%2_TORVA_%3%4")
                      .arg(in.folder)
                      .arg(i + 1)
                      .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss.zzz")),
                           QStringLiteral(".pdf"));
        qDebug() << "contents page file :" << name << "| made :" << made;
        const int saved = tpx.TPX_SavePDF(name);
        tpx.TPX_Close();
        if (saved != 0) {
            r.ok = false;
            r.error = QStringLiteral("Fail to save pdf for NoteIndex %1").arg(i);
            QFile::remove(name);
            continue;
        }
        mergeList.append(name);
        deleteList.append(name);
        progress.report(projectarchive::progressText(stepText, i, V), i, V);
    }
    if (V >= 2 && !mergeList.isEmpty()) {
        if (r.ok) {
            const QString merged =
                QStringLiteral("%1/%2-merge%3").arg(in.folder, in.baseName, QStringLiteral(".pdf"));
            deleteList.append(merged);
            if (libs.exporter->TPX_MergePDF(merged, mergeList) != 0) {
                r.ok = false;
                r.error = QStringLiteral("Fail to merge pdf");
            } else if (libs.editor->TPE_Linearize(merged, mergeList.size(), result) != 0) {
                r.ok = false;
                r.error = QStringLiteral("Fail to linearize pdf");
                QFile::remove(result);
            }
        }
        for (const QString& f : deleteList)
            QFile::remove(f);
    }
    if (V >= 2) {
        progress.reportText(projectarchive::progressText(stepText, V, V));
        progress.reportValue(100);
    }
    if (!r.ok)
        qWarning() << "contents PDF failed:" << r.error;
    return r;
}

void savePageImages(const PdfRendererApi* tpr, const QString& pdfPath, const QString& folder,
                    const QString& baseName, int pageIndex, int pageOption, int number,
                    const QString& notePath, const QColor& whiteBoard, int pageWidth, int pageHeight,
                    TaskPdfStop* stop)
{
    const QString plain = QStringLiteral("%1/%2_%3.jpg").arg(folder, baseName).arg(number);
    const QString inverted = QStringLiteral("%1/%2_%3_i.jpg").arg(folder, baseName).arg(number);
    int doc = 0;
    const bool loaded =
        tpr && !pdfPath.isEmpty() && tpr->TPR_LoadDocument(pdfPath, QString(), &doc) == 0 && doc >= 1;
    if (!loaded) {
        if (!PageComposer::isBoardName(notePath) || pageWidth <= 0)
            return;
        const int height = int(std::lround(double(pageHeight) / pageWidth * 1920));
        if (height <= 0)
            return;
        QImage img(1920, height, QImage::Format_RGB32);
        img.fill(PageComposer::boardColor(notePath, whiteBoard));
        if (!img.save(plain, "JPG", 80))
            qWarning() << "page picture not saved:" << plain;
        return;
    }
    int page = 0;
    if (tpr->TPR_GetPageCount(doc) >= 1 && tpr->TPR_LoadPage(doc, pageIndex, &page) == 0 && page >= 1) {
        const double w = tpr->TPR_GetPageWidth(page);
        const double h = tpr->TPR_GetPageHeight(page);
        qDebug() << "hPage" << page << "widPage" << w << "hgtPage" << h;
        double s = 0;
        if (pageOption == 0 && w > 0 && h > 0)
            s = std::min(1080.0 / h, 1920.0 / w);
        else if (pageOption == 1 && w > 0)
            s = 1920.0 / w;
        const int iw = int(w * s);
        const int ih = int(h * s);
        if (iw > 0 && ih > 0) {
            QImage img(iw, ih, QImage::Format_RGB32);
            img.fill(Qt::white);
            // A page of very many drawing operators is stopped by a close.
            TaskPdfStop own;
            TaskPdfStop& renders = stop ? *stop : own;
            renders.api = tpr;
            if (renders.render(page, s, img)) {
                if (!img.save(plain, "JPG", 80))
                    qWarning() << "page picture not saved:" << plain;
                img.invertPixels(QImage::InvertRgba);
                if (!img.save(inverted, "JPG", 80))
                    qWarning() << "page picture not saved:" << inverted;
            } else if (renders.requested) {
                qWarning() << "page picture left out, its render was stopped:" << plain;
            }
        }
    }
    if (page >= 1)
        tpr->TPR_ClosePage(page);
    tpr->TPR_CloseDocument(doc);
}

} // namespace contentspages
