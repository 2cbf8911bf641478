#include "popups/menus/widgets/MoveCloseLabel.h"

#include "popups/menus/MoveClosePictures.h"
#include "popups/menus/widgets/MenuResources.h"

MoveCloseLabel::MoveCloseLabel(QWidget* parent) : QLabel(parent)
{
    initPopupMenuResources();
}

void MoveCloseLabel::showPicture(bool close, bool hover)
{
    const QString sheet = MoveClosePictures::sheet(MoveClosePictures::picture(m_nType, close, hover));
    if (!sheet.isEmpty())
        setStyleSheet(sheet);
}

void MoveCloseLabel::SetLabelType(int type)
{
    m_nType = type;
    showPicture(false, false);
}

void MoveCloseLabel::SetShowClose(bool show)
{
    m_bClose = show;
    // The close mark appears under the pointer that asked for it, so it starts
    // hovered; the move grip starts plain.
    showPicture(show, show);
}

void MoveCloseLabel::enterEvent(QEvent* event)
{
    showPicture(m_bClose, true);
    QLabel::enterEvent(event);
}

void MoveCloseLabel::leaveEvent(QEvent* event)
{
    showPicture(m_bClose, false);
    QLabel::leaveEvent(event);
}
