// The main window's side of the pen, colour, figure and eraser popups: the tool
// choices stored in the settings are put back on the popups at start and read
// from them again before the settings are written.

#include "mainwindow/Note_MainDialog.h"

#include "popups/ToolKinds.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"

#include <QDebug>

void Note_MainDialog::RestoreToolPopups()
{
    // The popups are still hidden, so these choices are not counted as use.
    if (Note_PenWidgetNew* pen = PenWidgetNew[5]) {
        pen->SetPenData(false);
        pen->setPenWidthBtn_Checked(3);
    }

    if (Note_FigureWidgetNew* figure = FigureWidgetNew[0]) {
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
        const int type = Config().FigureType;
        if (type >= 1 && type <= 13)
            (figure->*bySlot[type - 1])();
    }

    if (Note_EraseWidgetNew* eraser = EraseWidgetNew[0]) {
        if (Config().EraseType == 1) {
            qDebug() << "InitDIalog2 | nEraseType == 1 | AreaEraser";
            eraser->OptEraseArea();
        } else if (Config().EraseType == 2) {
            qDebug() << "InitDIalog2 | nEraseType == 2 | FreeEraser";
            eraser->OptEraseObject();
        }
    }
    if (Note_EraseWidgetNew* eraser = EraseWidgetNew[5])
        eraser->OptEraseObject();

    // The pen comes last: it is the tool the user starts with.
    if (Note_PenWidgetNew* pen = PenWidgetNew[0]) {
        switch (Config().PenType) {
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

void Note_MainDialog::StorePopupToolChoices()
{
    if (const Note_PenWidgetNew* pen = PenWidgetNew[0]) {
        if (pen->FreePenChecked())
            m_settings.setToolChoice(&ConfigInfo::PenType, 1);
        else if (pen->BrushPenChecked())
            m_settings.setToolChoice(&ConfigInfo::PenType, 2);
        else if (pen->TransPenChecked())
            m_settings.setToolChoice(&ConfigInfo::PenType, 3);
    }
    if (const Note_FigureWidgetNew* figure = FigureWidgetNew[0]) {
        const int type = ToolKinds::figureTypeOfKind(figure->CheckedKind());
        if (type != 0)
            m_settings.setToolChoice(&ConfigInfo::FigureType, type);
    }
    if (const Note_EraseWidgetNew* eraser = EraseWidgetNew[0]) {
        if (eraser->EraseObjectChecked())
            m_settings.setToolChoice(&ConfigInfo::EraseType, 2);
        else if (eraser->EraseAreaChecked())
            m_settings.setToolChoice(&ConfigInfo::EraseType, 1);
    }
}
