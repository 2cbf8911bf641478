#pragma once

#include "recording/contents/ContentsJob.h"

#include <QColor>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct PdfEditorApi;
struct PdfExporterApi;
struct PdfRendererApi;
struct TaskPdfStop;

// The pages of a contents archive: one PDF page per distinct note shown
// while recording, and a background picture of each (plain and inverted for
// PDF pages, one colour for plain boards).
namespace contentspages
{

// What the page view computes for a note; the window answers on its own
// thread.
struct PageFit {
    QSize baseImageSize; // the page base image
    QPoint offset;       // where the page sits in the view
    QSize size;          // the page's size there
};

struct PageSource {
    // Prepares the note's single-page PDF and returns its file.
    std::function<QString(int noteIndex)> singlePagePdf;
    std::function<PageFit(const NoteInfo& note)> fit;
};

struct Input {
    RecordedVisits visits;
    QVector<NoteInfo> notes;
    QString folder;   // the contents folder
    QString baseName; // the recording's
    int viewWidth = 0;
    int viewHeight = 0;
    int pageWidth = 0; // board pictures take this shape
    int pageHeight = 0;
    double dpiRatio = 1.0;
    QString bgFile;
    QColor whiteBoard = QColor(255, 255, 255);
    // Ends the page pictures' renders (a close); the pictures not drawn by
    // then are left out.
    std::shared_ptr<TaskPdfStop> stop;
};

struct Libraries {
    const PdfExporterApi* exporter = nullptr;
    const PdfEditorApi* editor = nullptr;
    const PdfRendererApi* renderer = nullptr;
};

struct Result {
    QStringList noteKeys; // distinct notes in the order of their first visit
    bool ok = true;
    QString error;
};

QString resultName(const QString& folder, const QString& baseName);

// Makes "<base>.pdf" and the page pictures. A page that fails ends the PDF
// (no PDF is left) but every later note still gets its key and pictures.
Result makePagePdf(const Input& in, const Libraries& libs, const PageSource& source, const QString& stepText,
                   const ContentsProgress& progress = {});

// The pictures of one note: "<base>_<n>.jpg" and, for a PDF page,
// "<base>_<n>_i.jpg" inverted. `notePath` is the note's path, which names
// the board kind of a board page.
void savePageImages(const PdfRendererApi* renderer, const QString& pdfPath, const QString& folder,
                    const QString& baseName, int pageIndex, int pageOption, int number,
                    const QString& notePath, const QColor& whiteBoard, int pageWidth, int pageHeight,
                    TaskPdfStop* stop = nullptr);

} // namespace contentspages
