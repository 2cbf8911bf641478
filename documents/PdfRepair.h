#pragma once
// PDF files whose pages the renderer shows but the editor cannot copy out
// (the renderer repairs damage as it reads; the editor does not): which
// pages, whether the user has been told, and the repair that puts the
// renderer's repaired copy in the file's place. A repair runs on a pool
// thread; its end comes back on the thread that owns this object.

#include "documents/PdfLibraryBinding.h"

#include <QFutureWatcher>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVector>

#include <functional>

class PdfRepair : public QObject
{
    Q_OBJECT

public:
    struct Pages {
        QString file;
        QVector<int> pages; // 0-based, ascending
    };
    using Done = std::function<void(const QString& file, bool repaired)>;

    explicit PdfRepair(QObject* parent = nullptr);
    ~PdfRepair() override;

    // A page of `file` the editor could not copy out.
    void addFailure(const QString& file, int page);
    // The files with pages not told yet, each told once until it is repaired.
    QVector<Pages> takeUntold();

    // "1, 3, 5–9": the pages counted from 1, runs joined.
    static QString pageList(const QVector<int>& pages);
    // Only copies the program made itself are repaired: files inside `folder`.
    static bool repairable(const QString& file, const QString& folder);

    // Writes the renderer's copy of `file` beside it and puts it in its place
    // once the copy has as many pages and the editor takes `pages` out of it;
    // the file stays as it was otherwise. Blocking; any thread.
    static bool repairFile(const PdfRendererApi& renderer, const PdfEditorApi& editor, const QString& file,
                           const QVector<int>& pages, QString* why);

    // repairFile on a pool thread; `done` comes back here. One at a time.
    bool startRepair(const PdfRendererApi* renderer, const PdfEditorApi* editor, const Pages& pages, Done done);
    bool repairing() const;
    // A repair of `file` may be offered: both libraries are there and can
    // write a copy, none runs, and the file is the program's own (in `folder`).
    bool canOffer(const PdfRendererApi* renderer, const PdfEditorApi* editor, const QString& file,
                  const QString& folder) const;
    // Waits for a running repair, whose end is then not handed back (the
    // window calls it before the libraries go).
    void waitForRepair();

private:
    QMap<QString, QSet<int>> m_failed; // pages not yet told, by file
    QSet<QString> m_told;
    QFutureWatcher<bool> m_watcher;
    QString m_repairingFile;
    Done m_done;
};
