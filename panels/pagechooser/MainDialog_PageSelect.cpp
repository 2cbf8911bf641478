// The page chooser's slots hand over to its popup (PageChooserPopup).

#include "mainwindow/Note_MainDialog.h"

#include "panels/pagechooser/PageChooserPopup.h"

// Arguments pass through in the same order. The popup ignores the call while its chooser is
// unbuilt or already shown.
void Note_MainDialog::OptPageSelectWidget(QRect RectTemp, int nPageCount, int nCurStart, int nCurEnd,
                                          int nSelectType, int nType)
{
    PageChooser().open(RectTemp, nPageCount, nCurStart, nCurEnd, nSelectType, nType);
}

// Called for both answers; bSelect tells a confirmed choice from a cancelled one.
void Note_MainDialog::OptPageSelectWidgetClose(bool bSelect, int nCurStart, int nCurEnd, int nSelectType,
                                               int nType)
{
    PageChooser().close(bSelect, nCurStart, nCurEnd, nSelectType, nType);
}
