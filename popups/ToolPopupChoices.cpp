/*
 * Carries the tool choices between the settings and the popups. restore() replays each stored
 * number through the slot of the matching button, and store() reads the checked buttons and writes
 * the numbers back. Both use the popups at index 0 for this; those at index 5 get fixed choices in
 * restore() and are not stored. A popup that does not exist is skipped in both directions.
 */
#include "popups/ToolPopupChoices.h"

#include "popups/ToolKinds.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "settings/SettingsController.h"

#include <QDebug>

void ToolPopupChoices::restore()
{
    // The popups are still hidden, so these choices are not counted as use.
    if (Note_PenWidgetNew* pen = m_parts.pens[5]) {
        pen->SetPenData(false);
        pen->setPenWidthBtn_Checked(3);
    }

    if (Note_FigureWidgetNew* figure = m_parts.figures[0]) {
        using Slot = void (Note_FigureWidgetNew::*)();
        // By figure type 1 to 13.
        static const Slot bySlot[] = {
            &Note_FigureWidgetNew::OptLine,          &Note_FigureWidgetNew::OptEArrow,
            &Note_FigureWidgetNew::OptBArrow,        &Note_FigureWidgetNew::OptRect,
            &Note_FigureWidgetNew::OptFillRect,      &Note_FigureWidgetNew::OptEllipse,
            &Note_FigureWidgetNew::OptFillEllipse,   &Note_FigureWidgetNew::OptDotLine,
            &Note_FigureWidgetNew::OptTriangle,      &Note_FigureWidgetNew::OptFillTriangle,
            &Note_FigureWidgetNew::OptRightTriangle, &Note_FigureWidgetNew::OptFillRightTriangle,
            &Note_FigureWidgetNew::OptSmart};
        const int type = m_parts.settings->config().FigureType;
        // Keeps the index inside the thirteen slots; with any other stored number the popup keeps
        // the figure it has.
        if (type >= 1 && type <= 13)
            (figure->*bySlot[type - 1])();
    }

    if (Note_EraseWidgetNew* eraser = m_parts.erasers[0]) {
        // 1 stands for the area eraser and 2 for the object eraser, the same numbers store()
        // writes. Other values leave the popup unchanged.
        if (m_parts.settings->config().EraseType == 1) {
            qDebug() << "InitDIalog2 | nEraseType == 1 | AreaEraser";
            eraser->OptEraseArea();
        } else if (m_parts.settings->config().EraseType == 2) {
            qDebug() << "InitDIalog2 | nEraseType == 2 | FreeEraser";
            eraser->OptEraseObject();
        }
    }
    if (Note_EraseWidgetNew* eraser = m_parts.erasers[5])
        eraser->OptEraseObject();

    // The pen comes last: it is the tool the user starts with.
    if (Note_PenWidgetNew* pen = m_parts.pens[0]) {
        switch (m_parts.settings->config().PenType) {
        case 1:
            pen->OptFreePen();
            break;
        case 2:
            pen->OptBrushPen();
            break;
        case 3:
            pen->OptTrans();
            break;
        default:
            break;
        }
    }
}

void ToolPopupChoices::store()
{
    if (const Note_PenWidgetNew* pen = m_parts.pens[0]) {
        // Only these three pens are remembered. When none of them is checked nothing is written,
        // so the earlier choice survives.
        if (pen->FreePenChecked())
            m_parts.settings->setToolChoice(&ConfigInfo::PenType, 1);
        else if (pen->BrushPenChecked())
            m_parts.settings->setToolChoice(&ConfigInfo::PenType, 2);
        else if (pen->TransPenChecked())
            m_parts.settings->setToolChoice(&ConfigInfo::PenType, 3);
    }
    if (const Note_FigureWidgetNew* figure = m_parts.figures[0]) {
        const int type = ToolKinds::figureTypeOfKind(figure->CheckedKind());
        // 0 means that no known figure is checked; saving it would wipe the last real choice.
        if (type != 0)
            m_parts.settings->setToolChoice(&ConfigInfo::FigureType, type);
    }
    if (const Note_EraseWidgetNew* eraser = m_parts.erasers[0]) {
        if (eraser->EraseObjectChecked())
            m_parts.settings->setToolChoice(&ConfigInfo::EraseType, 2);
        else if (eraser->EraseAreaChecked())
            m_parts.settings->setToolChoice(&ConfigInfo::EraseType, 1);
    }
}
