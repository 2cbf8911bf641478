/*
 * Builds the widgets a documents panel shares and fits them to it. The parts are made once as
 * descendants of the panel, so Qt's parent ownership deletes them and the struct only carries
 * pointers. Styling applies the scaled looks and the title's geometry, placing follows the panel's
 * current size, and converting a point relies on where placing has put the scroll area.
 */
#include "documents/DocumentPanelFrame.h"

#include "core/util/iUtil.h"

#include <QCursor>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

QLabel* makePanelLabel(QWidget* parent, const char* objectName)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QLatin1String(objectName));
    return l;
}

QPushButton* makePanelButton(QWidget* parent, const char* objectName)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QLatin1String(objectName));
    return b;
}

DocumentPanelFrame DocumentPanelFrame::create(QWidget* panel)
{
    panel->setFont(QFont(QStringLiteral("Malgun Gothic")));
    DocumentPanelFrame f;
    f.back = makePanelLabel(panel, "label_backColor");
    f.menu = makePanelLabel(panel, "label_Menu");
    f.close = makePanelButton(panel, "Btn_MenuClose");
    f.scroll = new QScrollArea(panel);
    f.scroll->setObjectName(QStringLiteral("Scroll_Area"));
    f.scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made without a parent because setWidget hands it to the scroll area, which then owns it.
    f.contents = new QWidget;
    f.contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    f.scroll->setWidget(f.contents);
    f.logo = new QWidget(panel);
    f.logo->setObjectName(QStringLiteral("Frame_Logo"));
    return f;
}

void DocumentPanelFrame::style(const QWidget* panel, double r, int titleFontSize, const QString& family,
                               int scrollBarWidth, const QString& scrollStyle) const
{
    // Truncates instead of rounding: at r = 1.25 a design value of 25 gives 31.
    auto k = [r](double v) { return int(v * r); };
    menu->setGeometry(k(14), k(25), panel->width() - k(28), k(32));
    menu->setStyleSheet(iUtil::GetBoldLabelStyle(titleFontSize, family));
    close->setGeometry(k(10), k(74), k(32), k(32));
    close->setStyleSheet(QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                                        "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    // Each style call hides both again, so a caller that wants one visible must show it
    // afterwards.
    close->hide();
    logo->hide();
    back->setText(QString());
    back->setStyleSheet(iUtil::GetFrameLabelStyle());
    back->lower();
    scroll->verticalScrollBar()->setStyleSheet(iUtil::GetScrollBarStyle(scrollBarWidth));
    scroll->setStyleSheet(scrollStyle);
    // The leading dot matches plain QWidget objects only, so labels and buttons inside keep their
    // own backgrounds.
    contents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
    QScroller::grabGesture(scroll->viewport(), QScroller::LeftMouseButtonGesture);
}

void DocumentPanelFrame::place(const QWidget* panel, double r) const
{
    const int top = int(75 * r);
    scroll->setGeometry(0, top, panel->width(), panel->height() - top);
    back->setGeometry(0, 0, panel->width(), panel->height());
}

// With the scroll area at (0, 75) and the vertical bar at 200, panel point (30, 100) becomes (30,
// 225).
QPoint DocumentPanelFrame::contentsPoint(const QPoint& panelPos) const
{
    return panelPos - scroll->pos() +
           QPoint(scroll->horizontalScrollBar()->value(), scroll->verticalScrollBar()->value());
}

void DocumentPanelFrame::showMenuCursor(QWidget* panel)
{
    panel->setCursor(QCursor(QPixmap(QStringLiteral(":/Cursor/Menu")), 0, 0));
}
