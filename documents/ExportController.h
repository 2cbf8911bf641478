#pragma once

// One page export's run without the window: the request, the note it is at,
// the files it has written and under which staging names, and whether it
// went well. The window builds and draws each page; the files, their names
// and the commit at the end are kept here.

#include "core/records/NoteInfo.h"

#include <QDateTime>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// Idle → Running → (Merged) → Committed → Idle; a cancel goes back to Idle
// from anywhere with nothing kept.
enum class ExportPhase { Idle, Running, Merged, Committed };

// What the window showed when the export started; it shows it again after.
struct ExportSavedView {
    QImage shown; // the view's picture, shown while the export runs
    NoteInfo note;
    int noteIdx = 0;
    double scale = 1.0;
    int vScroll = 0;
    int hScroll = 0;
};

struct ExportState {
    ExportPhase phase = ExportPhase::Idle;
    int m_nExportStart = 0;
    int m_nExportEnd = 0;
    QString m_sExportName; // without its suffix
    QString m_sExportType; // ".pdf" or ".png"
    bool m_bExportSharing = false;
    bool m_bExportOk = true;
    QString m_sExportError;
    QStringList m_ExportPdfParts;
    QStringList m_ExportImages;
    QStringList m_ExportStaged;  // files written under a staging name, in order
    QStringList m_ExportTargets; // the names they take when the export succeeds
    bool m_bExportIdle = true;
    int m_nExportNext = 0; // next note index of the running export
    ExportSavedView m_exportSaved;

    bool pdf() const { return m_sExportType == QLatin1String(".pdf"); }
    int pageCount() const { return m_nExportEnd - m_nExportStart; }
};

class ExportController : public QObject
{
    Q_OBJECT

public:
    const ExportState& state() const { return m_state; }

    // A new run of the notes [start, end) to `name` + `type`; false while one runs.
    bool begin(const QString& name, const QString& type, int start, int end, bool sharing,
               const ExportSavedView& saved);
    // The run fails with `error`.
    void fail(const QString& error);
    // A PDF run needs the exporter, and a file of its name it may replace
    // (the user's file is only checked here, not removed); false, with the
    // error, when the run cannot go on.
    bool checkStart(bool exporterLoaded);
    // What the run does next: a cancel, the next page, the merge of the parts
    // of a multi-page PDF, or the end.
    enum class Step { Cancel, Page, Merge, Finish };
    Step next(bool cancelled) const;
    // The next page is taken (its note index), or given back to be made again.
    int takePage();
    void retryPage(int i);
    // Writes the k-th of n pages (note i) with `write`, under a staging name
    // unless it is a part of a multi-page PDF; a failed write fails the run.
    bool savePage(int i, int k, int n, const QDateTime& now, const std::function<bool(const QString&)>& write);
    // Joins the parts into one staged file with `merge` (0 on success); the
    // parts go either way.
    void mergeParts(const std::function<int(const QString& into, const QStringList& parts)>& merge);
    void removeParts();
    // Staged files take their names all together after a good run, and go
    // after a failed one.
    void commit();
    // A cancelled run keeps none of its files.
    void dropFiles();
    // The run is over; the window may start another.
    void finish();

signals:
    // The phase, and with it the request and the saved view.
    void runChanged();
    // The note the run is at.
    void progressChanged();
    // The files written, staged or merged.
    void filesChanged();
    // Whether the run went well, and its error.
    void resultChanged();

private:
    void setPhase(ExportPhase phase);

    ExportState m_state;
};
