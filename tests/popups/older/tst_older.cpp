// The older bars and popups report each choice by their signals; the animated
// page list shows the pages it is given; the tuning panel hands on its values.

#include "panels/pagelistani/PageListAniWidget.h"
#include "panels/tuning/ControlWidget.h"
#include "popups/PenColorTable.h"
#include "popups/older/Note_CaptureFloatingWidget.h"
#include "popups/older/Note_ColorWidget.h"
#include "popups/older/Note_EraseWidget.h"
#include "popups/older/Note_FigureWidget.h"
#include "popups/older/Note_PenWidget.h"
#include "popups/older/Note_ToolWidget.h"
#include "popups/older/Note_ZoomSelectWidget.h"
#include "toolbar/older/Note_FloatingWidget.h"
#include "toolbar/older/Note_MultiWriteBtnsWidget.h"
#include "windowmode/older/Note_WindowModeFloatingWidget.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Buttons are fetched by name and clicked, and QSignalSpy holds the arguments of what was emitted.
// Each slot builds its own widgets on the stack, so no state passes from one slot to the next.
// takeFirst needs a recorded emission and removes it from the spy.
class TestOlder : public QObject
{
    Q_OBJECT

private slots:
    void popupChoices()
    {
        Note_PenWidget pen;
        // The second argument is handed back with each width choice: 3 here makes the Width4 press
        // report {4, 3}. The figure and eraser popups below return their 2 and 5 in the same way.
        pen.InitWidget(1.0, 3);
        QSignalSpy kind(&pen, &Note_PenWidget::Signal_setDrawKind);
        QSignalSpy trans(&pen, &Note_PenWidget::Signal_setTrans);
        QSignalSpy width(&pen, &Note_PenWidget::Signal_setPenWidth);
        pen.button("ekTrans")->click();
        pen.button("Width4")->click();
        QCOMPARE(kind.takeFirst().at(0).toString(), QStringLiteral("ekTrans"));
        QCOMPARE(trans.takeFirst().at(0).toBool(), true);
        QCOMPARE(width.takeFirst(), (QList<QVariant>{4, 3}));
        // Pen kinds and widths check apart.
        QVERIFY(pen.isChecked("ekTrans") && pen.isChecked("Width4"));
        // Another pen kind takes the mark from ekTrans but must leave Width4 alone, which one
        // exclusive group over all the buttons would not do.
        pen.button("ekFree")->click();
        QVERIFY(!pen.isChecked("ekTrans") && pen.isChecked("Width4"));

        Note_FigureWidget figure;
        figure.InitWidget(1.0, 2);
        QSignalSpy fig(&figure, &Note_FigureWidget::Signal_setDrawKind);
        figure.button("ekEllipse")->click();
        QCOMPARE(fig.takeFirst(), (QList<QVariant>{QStringLiteral("ekEllipse"), 2}));
        // Marking from code follows the same rule as a click: ekLine gains the mark and ekEllipse,
        // clicked before, loses it.
        figure.setFigureBtn_Checked(QStringLiteral("ekLine"));
        QVERIFY(figure.isChecked("ekLine") && !figure.isChecked("ekEllipse"));

        Note_EraseWidget erase;
        erase.InitWidget(1.0, 5);
        QSignalSpy erased(&erase, &Note_EraseWidget::Signal_setEraseKind);
        erase.button("ekFreeEraser")->click();
        QCOMPARE(erased.takeFirst(), (QList<QVariant>{QStringLiteral("ekFreeEraser"), 5}));

        Note_ColorWidget color;
        color.InitWidget(1.0, 0);
        QSignalSpy colour(&color, &Note_ColorWidget::Signal_setColor);
        // The button's name is its index in PenColorTable, so "7" must report color(7).
        color.button("7")->click();
        QCOMPARE(colour.takeFirst().at(0).value<QColor>(), PenColorTable::color(7));

        Note_ToolWidget tool;
        tool.InitWidget(1.0);
        QSignalSpy tools(&tool, &Note_ToolWidget::Signal_setToolKind);
        tool.button("Compass")->click();
        QCOMPARE(tools.takeFirst().at(0).toString(), QStringLiteral("Compass"));
        QVERIFY(!tool.isChecked("Compass")); // a tool toggles; no choice stays marked

        Note_ZoomSelectWidget zoom;
        zoom.InitWidget(2.0);
        // A ratio of 2.0 gives 80 by 80 pixels, which is 40 by 40 before scaling.
        QCOMPARE(zoom.button("ekZoomIn")->size(), QSize(80, 80));
        QSignalSpy zooms(&zoom, &Note_ZoomSelectWidget::Signal_setZoomKind);
        zoom.button("ekZoomFix3")->click();
        QCOMPARE(zooms.takeFirst(), (QList<QVariant>{QStringLiteral("ekZoomFix3"), false}));
    }

    void olderBars()
    {
        Note_FloatingWidget bar;
        bar.InitWidget(1.0, nullptr, nullptr, QString(), 13);
        QSignalSpy undo(&bar, &Note_FloatingWidget::Signal_Undo);
        QSignalSpy hideAll(&bar, &Note_FloatingWidget::Signal_WidgetHideAll);
        // One press must emit two signals, the undo itself and the request to hide the popups,
        // each exactly once.
        bar.button("Undo")->click();
        QCOMPARE(undo.size(), 1);
        QCOMPARE(hideAll.size(), 1);
        // With both flags true the button ends checked and disabled, so a true flag here switches
        // the button off, not on.
        bar.SetBtnState(QStringLiteral("Redo"), true, true);
        QVERIFY(bar.button("Redo")->isChecked() && !bar.button("Redo")->isEnabled());
        // QSignalSpy looks up the signal's argument types through the meta-type system, so the
        // pointer type is registered before the spy is built.
        qRegisterMetaType<QPushButton*>();
        QSignalSpy skin(&bar, &Note_FloatingWidget::Signal_SetBtn);
        bar.SetBtnImage(QStringLiteral("Pen"), QStringLiteral("ekFree"));
        // An unknown button name must emit nothing, so the count below stays at 1 after two calls.
        bar.SetBtnImage(QStringLiteral("Nothing"), QStringLiteral("ekFree"));
        QCOMPARE(skin.size(), 1);
        QCOMPARE(skin.at(0).at(0).value<QPushButton*>(), bar.button("Pen"));

        // The host is declared before its child because locals are destroyed in reverse order. The
        // other way round, the host's destructor would delete a child that lives on the stack.
        QWidget host;
        Note_MultiWriteBtnsWidget writer(&host);
        writer.InitWidget(1.0, nullptr, QString(), 13, 3);
        QSignalSpy pen(&writer, &Note_MultiWriteBtnsWidget::Signal_Pen);
        writer.button("Pen")->click();
        QCOMPARE(pen.size(), 1);
        // The writer number given last to InitWidget, 3, comes first in the signal, so a receiver
        // can tell which writer's bar was pressed.
        QCOMPARE(pen.at(0).at(0).toInt(), 3);
        QCOMPARE(pen.at(0).at(1).toBool(), true);
        writer.SetColorBtn(QColor(1, 2, 3));
        QCOMPARE(writer.colorBtnColor(), QColor(1, 2, 3));

        Note_WindowModeFloatingWidget winBar;
        winBar.InitWidget(1.0, nullptr, nullptr);
        QSignalSpy mouse(&winBar, &Note_WindowModeFloatingWidget::Signal_MouseMode);
        QSignalSpy board(&winBar, &Note_WindowModeFloatingWidget::Signal_MainDlgShow);
        winBar.button("Mouse")->click();
        winBar.button("Board")->click();
        QCOMPARE(mouse.size(), 1);
        QCOMPARE(board.size(), 1);
        // Board was pressed after Mouse, yet Mouse keeps the mark: opening the board is an action,
        // not a mode.
        QVERIFY(winBar.isChecked("Mouse"));
        winBar.SetBtnChecked_Pen(1);
        QVERIFY(winBar.isChecked("Write") && !winBar.isChecked("Mouse"));

        Note_CaptureFloatingWidget capture;
        capture.InitWidget(1.0, 800, 600, nullptr, nullptr);
        // The position is set before show(), which must bring the bar up at exactly this point.
        capture.m_nX = 40;
        capture.m_nY = 50;
        capture.show();
        QCOMPARE(capture.pos(), QPoint(40, 50));
        // The spies are built after show(), so they record only what the Cancel press causes: the
        // bar hides, reports true for the window mode and cancels once.
        QSignalSpy visible(&capture, &Note_CaptureFloatingWidget::Signal_WinModeVisible);
        QSignalSpy cancel(&capture, &Note_CaptureFloatingWidget::Signal_CaptureCancel);
        capture.button("Cancel")->click();
        QVERIFY(!capture.isVisible());
        QCOMPARE(visible.takeFirst().at(0).toBool(), true);
        QCOMPARE(cancel.size(), 1);
    }

    void animatedPageList()
    {
        PageListAniWidget list;
        list.InitPageListAniWidgetNew(1.0, QDir::tempPath(), nullptr, nullptr, nullptr);
        QVector<NoteInfo> notes(3);
        for (int i = 0; i < 3; ++i)
            notes[i].create_data = QStringLiteral("note%1").arg(i);
        // The second argument names the page to select by its create_data. "note1" is the entry at
        // index 1, hence current row 1 once NoteSetting has run.
        list.SetNotes(notes, QStringLiteral("note1"));
        list.ShowHide_Loading(true);
        QVERIFY(list.isLoadingShown());
        // Filling the list also ends the loading display, which was switched on above so that this
        // can be seen.
        list.NoteSetting();
        QCOMPARE(list.itemCount(), 3);
        QVERIFY(!list.isLoadingShown());
        auto* view = list.findChild<QListWidget*>();
        QCOMPARE(view->currentRow(), 1);
        QSignalSpy change(&list, &PageListAniWidget::sig_change_note);
        // The view's signal is emitted directly, so the list needs neither to be shown nor to
        // receive a real mouse click.
        emit view->itemClicked(view->item(2));
        QCOMPARE(change.takeFirst().at(0).toString(), QStringLiteral("note2"));
        // The items are hidden, not removed: item(0) and item(2) must still exist for the check.
        list.HideAllItems();
        QVERIFY(view->item(0)->isHidden() && view->item(2)->isHidden());
        list.ShowShadowEffect(true);
        QVERIFY(list.graphicsEffect());
        list.ShowShadowEffect(false);
        QVERIFY(!list.graphicsEffect());
    }

    void tuningPanel()
    {
        ControlWidget panel;
        panel.InitWidget(1.0, 5, 250);
        QSignalSpy apply(&panel, &ControlWidget::sig_floatingmenu_apply);
        // The slot is called without touching the panel, so the values from InitWidget, 5 and 250,
        // must come back unchanged and in the same order.
        panel.slot_apply();
        QCOMPARE(apply.takeFirst(), (QList<QVariant>{5, 250}));
    }
};

// Widgets need a QApplication, which this macro creates before the slots run.
QTEST_MAIN(TestOlder)
#include "tst_older.moc"
