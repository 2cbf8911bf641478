#pragma once

// The window's progress popups: the one over the popup backdrop while the
// window is disabled, and the parentless one that keeps its cancel usable.
// Long tasks report to them through the window's progress signals.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>

#include <memory>

class FileEnvSetDlg;
class Note_BgWidget2;
class Note_PDFLoadWidget;
class Note_ProgressWidget2;
class QWidget;

class ProgressPopups : public QObject
{
    Q_OBJECT

public:
    // All owned by the window.
    struct Parts {
        QWidget* window = nullptr; // disabled while a popup shows
        LazyPanel<Note_BgWidget2>* backdrop = nullptr;
        LazyPanel<Note_ProgressWidget2>* popup = nullptr;
        LazyPanel<Note_ProgressWidget2>* ownWindowPopup = nullptr;
        // The imports a cancel stops.
        LazyPanel<Note_PDFLoadWidget>* pdfLoad = nullptr;
        QPointer<Note_PDFLoadWidget>* directPdfLoad = nullptr;
        LazyPanel<FileEnvSetDlg>* fileDialog = nullptr;
    };
    // What it asks of the window's import.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // Ends the running import; true when the page stopped was its last.
        virtual bool endImport() = 0;
    };

    ProgressPopups(const Parts& parts, std::unique_ptr<Reads> reads)
        : m_parts(parts), m_reads(std::move(reads))
    {
    }

    void show(const QString& text, const QRect& area, int type);
    void setValue(int percent);
    void setValue(int value, int total);
    void setStatus(const QString& text);
    void setStatus(const QString& text, int value, int total);
    // The status and the bar's own value, without a percentage.
    void setStatusOnly(const QString& text, int value);
    void setOwnWindowStatus(const QString& text, int value, int total);
    void close();
    // The cancel of a running PDF import.
    void cancel();

signals:
    // A cancelled import whose last page was stopped ends here.
    void importFinished();

private:
    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
