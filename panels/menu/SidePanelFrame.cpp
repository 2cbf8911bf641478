#include "panels/menu/SidePanelFrame.h"

#include "core/util/iUtil.h"
#include "panels/menu/MenuImages.h"

#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QScrollArea>
#include <QScroller>

namespace SidePanelFrame
{

void styleScrollArea(QScrollArea* area, QWidget* contents)
{
    QScroller::grabGesture(area->viewport(), QScroller::LeftMouseButtonGesture);
    area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    contents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
}

void styleBody(QWidget* logo, QScrollArea* area, QWidget* contents)
{
    logo->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    styleScrollArea(area, contents);
}

void placeHeader(QWidget* panel, double ratio, QLabel* back, QWidget* logo, QWidget* close, QWidget* title)
{
    const double u = ratio;
    back->setText(QString());
    back->setStyleSheet(iUtil::GetFrameLabelStyle());
    logo->setGeometry(int(20 * u), int(10 * u), int(165 * u), int(54 * u));
    close->setGeometry(int(10 * u), int(74 * u), int(32 * u), int(32 * u));
    title->setGeometry(int(14 * u), int(25 * u), int(panel->width() - 28 * u), int(32 * u));
}

void layOut(QWidget* panel, double ratio, int top, const QRect& last, double scrollBarWidth,
            QScrollArea* area, QWidget* contents, QLabel* back)
{
    const int w = panel->width();
    const int h = panel->height();
    contents->setGeometry(0, 0, contentsWidth(w, ratio, scrollBarWidth), last.bottom() + 1 + 20);
    area->setGeometry(0, top, w, h - top);
    area->setMinimumWidth(w);
    back->setGeometry(0, 0, w, h);
}

void filterEvent(QWidget* panel, QObject* watched, QEvent* event, const std::function<void()>& onResize)
{
    if (watched != panel)
        return;
    if (event->type() == QEvent::Resize)
        onResize();
    else if (event->type() == QEvent::Enter)
        panel->setCursor(MenuCursor());
}

} // namespace SidePanelFrame
