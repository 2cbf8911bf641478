#pragma once

// The writer bars of multi-writer mode and their popups: a press on a tool
// that is not selected selects it with the kind its popup shows; a press on
// the selected tool opens its popup above the button or closes it. Instance
// 5 is the window-mode bar, whose popups open beside it.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QPoint>
#include <QString>

#include <memory>

class Note_ColorWidgetNew;
class Note_EraseWidgetNew;
class Note_FigureWidgetNew;
class Note_MultiWriteBtnsWidgetNew;
class Note_PenWidgetNew;
class Note_WindowModeDialog;
class Note_WindowModeFloatingWidgetNew;
class ToolsController;
class WindowModeLaserWidget;
class QWidget;

class WriterBarPopups : public QObject
{
    Q_OBJECT

public:
    // The window's members: arrays of panels by instance, and pointers it sets later.
    struct Parts {
        const double* dpiRatio = nullptr;
        LazyPanel<Note_MultiWriteBtnsWidgetNew>* writers = nullptr; // 4, instances 1 to 4
        LazyPanel<Note_PenWidgetNew>* pens = nullptr;               // by instance
        LazyPanel<Note_ColorWidgetNew>* colours = nullptr;
        LazyPanel<Note_EraseWidgetNew>* erasers = nullptr;
        LazyPanel<Note_FigureWidgetNew>* figures = nullptr;
        Note_WindowModeFloatingWidgetNew* const* windowModeBar = nullptr;
        Note_WindowModeDialog* const* windowModeOverlay = nullptr;
        WindowModeLaserWidget* const* laser = nullptr;
    };
    // What the popups read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        virtual const ToolsController& tools() const = 0;
    };

    WriterBarPopups(const Parts& parts, std::unique_ptr<Reads> reads) : m_parts(parts), m_reads(std::move(reads))
    {
    }

    Note_MultiWriteBtnsWidgetNew* writerBar(int instance) const;
    // The writer's bar shows the pen or figure chosen by name.
    void showChoice(int instance, const QString& drawName);
    void pen(int instance, bool checked, QPoint at);
    void colour(int instance, bool checked, QPoint at);
    void eraser(int instance, bool checked, QPoint at);
    void figure(int instance, bool checked, QPoint at);

signals:
    // The instance's other popups close (name, menu level 0, instance).
    void panelsCleared(const QString& popup, int level, int instance);
    // The window-mode pen draws with the stored pen.
    void windowModePenWanted();

private:
    bool openPopup(QWidget* popup, const char* name, int instance, bool checked);

    Parts m_parts;
    std::unique_ptr<Reads> m_reads;
};
