#pragma once

// A document import's state without the window: the file last chosen, where
// the import's notes start, the PDF kept open across it, the wait of a PDF
// handed over on the command line for the window's size, and the page-list
// pictures written off the GUI thread.

#include <QFuture>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>

struct ImportState {
    QString m_strLastDocPath;
    int m_nImportStartIndex = 0;
    QString m_strOpenPdfPath; // the file of the open PDF document, kept open across an import
    int m_pdfDropWaits = 0;   // ticks spent waiting for the view's size
    int m_nImageWrites = 0;   // page-list pictures still to be settled
};

class ImportController : public QObject
{
    Q_OBJECT

public:
    ImportController();

    const ImportState& state() const { return m_state; }
    bool dropWaiting() const { return m_dropTimer.isActive(); }

    void setLastDocPath(const QString& path);
    // An import starts after the `noteCount` notes there are.
    void begin(int noteCount);
    // The note an ended import shows: its first, within `noteCount` notes.
    int firstNote(int noteCount) const;
    void setOpenPdf(const QString& path);

    // The handed-over PDF waits, ticking by dropPoll, until the window took
    // its size or it has waited long enough.
    void startDropWait();
    // One tick; true when the PDF is opened now (the wait is over).
    bool dropTick(bool sized);

    // A page-list picture of the running import, by its note's key.
    void addImageWrite(const QString& key, const QFuture<bool>& write);
    // Waits for the pictures; the keys of those written.
    QStringList finishImageWrites();

signals:
    void docPathChanged();
    void importChanged();
    void openPdfChanged();
    // The wait for the window's size began, or ended.
    void dropChanged();
    void dropPoll();
    void imageWritesChanged();

private:
    ImportState m_state;
    QTimer m_dropTimer;
    QVector<QPair<QString, QFuture<bool>>> m_imageWrites;
};
