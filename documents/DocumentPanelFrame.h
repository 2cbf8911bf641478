#pragma once
// The frame both documents panels are built on: a frame label behind all, the
// title, a back button and a logo (both hidden), and the contents in a scroll
// area below the title.

#include <QEvent>
#include <QPoint>
#include <QString>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

QLabel* makePanelLabel(QWidget* parent, const char* objectName);
QPushButton* makePanelButton(QWidget* parent, const char* objectName);

struct DocumentPanelFrame {
    QLabel* back = nullptr;
    QLabel* menu = nullptr;
    QPushButton* close = nullptr;
    QScrollArea* scroll = nullptr;
    QWidget* contents = nullptr;
    QWidget* logo = nullptr;

    // Makes the parts as children of `panel`, in their stacking order.
    static DocumentPanelFrame create(QWidget* panel);

    // Title, back button, frame and scroll area styles at `r` times the design size.
    void style(const QWidget* panel, double r, int titleFontSize, const QString& family, int scrollBarWidth,
               const QString& scrollStyle) const;
    // The scroll area below the title and the frame behind all, at the panel's size.
    void place(const QWidget* panel, double r) const;
    // `panelPos`, a point of the panel, in the scrolled contents' coordinates.
    QPoint contentsPoint(const QPoint& panelPos) const;
    // The menu cursor, shown while the pointer is over the panel.
    static void showMenuCursor(QWidget* panel);

    // For the panel's own event filter: `onResize` when the panel is resized,
    // the menu cursor when the pointer enters it.
    template <typename OnResize>
    static void filterEvent(QWidget* panel, const QObject* watched, const QEvent* event, OnResize onResize)
    {
        if (watched != panel)
            return;
        if (event->type() == QEvent::Resize)
            onResize();
        else if (event->type() == QEvent::Enter)
            showMenuCursor(panel);
    }
};
