#pragma once

// The window's own older row of mode buttons and the old floating bar that
// drives it: pen, eraser and select, with the older popups of instance 0,
// and the checked state of the row.

#include "mainwindow/startup/LazyPanel.h"

#include <QObject>
#include <QString>

#include <memory>

class Note_ColorWidget;
class Note_EraseWidget;
class Note_FloatingWidget;
class Note_PenWidget;
class ToolChoice;
class ToolCursors;
class QWidget;
namespace ScreenLayout
{
struct Metrics;
}
namespace Ui
{
class Note_MainDialog;
}

// What the old row works on, all owned by the window.
struct OldToolButtonsParts {
    QWidget& window;
    Ui::Note_MainDialog* const& ui;
    const ToolCursors& cursors;
    const ScreenLayout::Metrics& metrics;
    LazyPanel<Note_FloatingWidget>& floating;
    LazyPanel<Note_PenWidget> (&pens)[6];
    LazyPanel<Note_EraseWidget> (&erasers)[6];
    LazyPanel<Note_ColorWidget> (&colours)[6];
};

class OldToolButtons : public QObject
{
    Q_OBJECT

public:
    // What the buttons read of the window.
    class Reads
    {
    public:
        virtual ~Reads() = default;
        // The tool choices, made on first use.
        virtual ToolChoice& tools() = 0;
    };

    OldToolButtons(OldToolButtonsParts parts, std::unique_ptr<Reads> reads);

    // The pen and eraser buttons (nType 1: from the old floating bar, which
    // toggles the form's button first) and the colour button.
    void pen(int nType);
    void eraser(int nType);
    void colour();
    // The row's button of kind (1 pen, 2 eraser, 3 select, 4 zoom, 5 figure,
    // 6 move all) becomes the checked one; the select button only with check.
    void check(int kind, bool check);

signals:
    void panelsClose(const QString& name);

private:
    void toggle(QWidget* popup, const QWidget* button, int nType);

    OldToolButtonsParts m_;
    std::unique_ptr<Reads> m_reads;
};
