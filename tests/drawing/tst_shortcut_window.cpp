// Shortcut keys, erase-all and multi-writer mode in the real main window.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "tests/drawing/EngineClock.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/multiwrite/MultiWriteLayout.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

class TestShortcutWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QMessageBox::StandardButton m_answer = QMessageBox::No;
    int m_questions = 0;

    DrawingEngine& e() const { return w->Draw(); }
    Note_MultiWriteBtnsWidgetNew* writer(int k) const { return w->MultiWriteBtnsWidgetNew[k - 1]; }

    void drawLine(QPoint a, QPoint b)
    {
        w->MousePressOpt(0, a.x(), a.y());
        for (int k = 1; k <= 10; ++k) {
            const QPoint p = a + (b - a) * k / 10;
            w->MouseMoveOpt(0, p.x(), p.y(), false, true);
        }
        w->MouseReleaseOpt(0, b.x(), b.y());
    }
    // Live objects of pen 0 on the current note, by kind.
    int live(int kind = -1) const
    {
        int n = 0;
        const EventStore& s = e().store;
        for (const EventMaster& em : s.EMList[0]) {
            if (em.NoteName != e().noteKey || (kind >= 0 && em.KD != kind))
                continue;
            for (const EventDetail& ed : s.EDList[0])
                if (ed.EI == em.EI) {
                    n += ed.BD ? 0 : 1;
                    break;
                }
        }
        return n;
    }
    // An image object: a copy of the newest stroke's records under a new id.
    void addImage()
    {
        EventStore& s = e().store;
        EventMaster em = s.EMList[0].last();
        EventDetail ed = s.EDList[0].last();
        em.EI = ed.EI = quint16(s.nextEventId(0));
        s.advanceEventId(0);
        em.KD = ekImage;
        s.EMList[0].append(em);
        s.EDList[0].append(ed);
    }
    void clearPage()
    {
        w->Settings().setBoardOption(&ConfigInfo::erase, false);
        w->ClickEraseBtn(QStringLiteral("ekEraseAll"), 0);
        // Erase-all keeps pictures; the fixture's go by hand.
        for (EventDetail& ed : e().store.EDList[0])
            ed.BD = 1;
        QCOMPARE(live(), 0);
    }
    void key(bool ctrl, bool shift, bool alt, const char* name)
    {
        w->ShortCutKeyQuenda(ctrl, shift, alt, QString::fromLatin1(name));
    }

private slots:
    void initTestCase()
    {
        PdfLibraryBinding::process().setMessageBox([](QWidget*, const QString&) {});
        auto* guard = new QTimer(this);
        connect(guard, &QTimer::timeout, this, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                ++m_questions;
                if (QAbstractButton* b = box->button(m_answer))
                    b->click();
                else
                    box->reject();
            } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
                dialog->reject();
            }
        });
        guard->start(50);
        w = std::make_unique<Note_MainDialog>(nullptr, false);
        dismissStartLogin(w.get());
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        for (int n = 1; n <= ConfigInfo::kShortKeyCount; ++n)
            QVERIFY(w->Config().ShortKeyUse(n));
        QVERIFY(writer(1) && w->MultiWrite);
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        w->Recording().setPaused(false);
        w->PenWidgetNew[0]->OptFreePen();
        w->ClickDrawBtn(QStringLiteral("ekFree"));
        clearPage();
        e().undo.reset();
        m_questions = 0;
    }

    void eraseAllShortcutClearsThePageAsOneUndoGroup()
    {
        const int first = e().store.EDList[0].size();
        for (int k = 0; k < 3; ++k)
            drawLine(QPoint(100 + 100 * k, 200), QPoint(150 + 100 * k, 300));
        addImage();
        // A stroke of another page is not touched.
        drawLine(QPoint(600, 200), QPoint(650, 300));
        e().store.EMList[0].last().NoteName = QStringLiteral("another note");
        const int entries = e().undo.URList.size();
        QCOMPARE(live(ekFree), 3);

        key(false, false, false, "F10");
        QCOMPARE(m_questions, 0);
        QCOMPARE(live(ekFree), 0);
        QCOMPARE(live(ekImage), 1);
        QVERIFY(!e().store.EDList[0][first + 3].BD);
        QCOMPARE(e().undo.URList.size(), entries + 3);
        for (int k = 1; k <= 3; ++k) {
            const UndoRedo& ur = e().undo.URList[entries + k - 1];
            QCOMPARE(ur.nGroup_CurIdx, k);
            QCOMPARE(ur.nGroup_Total, 3);
        }
        // The tool is the pen again, not the erase-all kind.
        QCOMPARE(e().tools.state().event_kind[0], int(ekFree));

        w->OptUndo();
        QCOMPARE(live(ekFree), 3);
        // Erased objects are neither counted nor erased twice; while recording
        // each erased object is dated on the timeline.
        e().store.EDList[0][first].BD = 1;
        auto clock = readClock(e(), [] { return 4321; });
        e().undo.clearTimeline();
        key(false, false, false, "F10");
        e().setReads(std::move(clock));
        QCOMPARE(e().undo.URList.size(), entries + 2);
        QCOMPARE(e().undo.EPList[0].size(), 2);
        for (const ErasePoint& ep : e().undo.EPList[0]) {
            QCOMPARE(ep.MP, 4321);
            QCOMPARE(ep.GT, 2);
        }
        QCOMPARE(e().undo.EPList[0].last().GroupRect.isValid(), true);
        e().undo.clearTimeline();
    }

    void eraseAllAsksWhenTheSettingSaysSo()
    {
        drawLine(QPoint(100, 200), QPoint(150, 300));
        w->Settings().setBoardOption(&ConfigInfo::erase, true);
        m_answer = QMessageBox::No;
        const int entries = e().undo.URList.size();
        key(false, false, false, "F10");
        QCOMPARE(m_questions, 1);
        QCOMPARE(live(), 1);
        QCOMPARE(e().undo.URList.size(), entries);
        QCOMPARE(e().tools.state().event_kind[0], int(ekFree));

        m_answer = QMessageBox::Yes;
        key(false, false, false, "F10");
        QCOMPARE(m_questions, 2);
        QCOMPARE(live(), 0);
        w->Settings().setBoardOption(&ConfigInfo::erase, false);
    }

    void eraserShortcutsChooseTheErasers()
    {
        key(false, false, false, "F9");
        QCOMPARE(e().tools.state().event_kind[0], int(ekFreeEraser));
        QVERIFY(w->FloatingWidgetNew->isEraseBtnChecked());
        key(true, true, false, "E");
        QCOMPARE(e().tools.state().event_kind[0], int(ekAreaEraser));
        QCOMPARE(w->FloatingWidgetNew->GetEraseType(), 1);
    }

    void fixedKeysComeFirst()
    {
        drawLine(QPoint(100, 200), QPoint(150, 300));
        // The configuration-folder key runs no shortcut set to the same text.
        // No settings file here, so no file manager opens.
        const QString configFile = w->Settings().paths().m_config_file;
        w->Settings().setConfigFile(QStringLiteral("/nonexistent/Config.ini"));
        w->Settings().setShortcut(6, w->Config().ShortKeyUse(6), QStringLiteral("Ctrl+Shift+Alt+G"));
        key(true, true, true, "G");
        QCOMPARE(live(), 1);
        w->Settings().setConfigFile(configFile);

        // Held down, the mode key switches once: a switch under way ignores it.
        w->WindowMode().setSwitchBusy(true);
        key(true, false, false, "M");
        QVERIFY(!w->WindowMode().state().m_bWindowModeActive);
        QVERIFY(w->isVisible());
        w->WindowMode().setSwitchBusy(false);

        // Escape alone closes the popups; with Ctrl it is an ordinary combination.
        w->Settings().setShortcut(6, w->Config().ShortKeyUse(6), QStringLiteral("Ctrl+ESC"));
        w->PenWidgetNew[0]->show();
        key(false, false, false, "ESC");
        QVERIFY(!w->PenWidgetNew[0]->isVisible());
        QCOMPARE(live(), 1);
        key(true, false, false, "ESC");
        QCOMPARE(live(), 0);
        w->Settings().setShortcut(6, w->Config().ShortKeyUse(6), QStringLiteral("F10"));
    }

    void keyMessagesReachTheBoard()
    {
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->Pointer().setCtrlPressed(false);
        w->ShortCutKey(QStringLiteral("1#0#0#"));
        QVERIFY(w->Pointer().state().m_bCtrlPressed);
        w->ShortCutKey(QStringLiteral("0#0#0#Space"));
        QVERIFY(w->Pointer().state().m_bSpacePressed);
        w->ShortCutKey(QStringLiteral("0#0#0#SpaceUp"));
        QVERIFY(!w->Pointer().state().m_bSpacePressed);

        drawLine(QPoint(100, 200), QPoint(150, 300));
        w->ShortCutKey(QStringLiteral("0#0#F10"));
        QCOMPARE(live(), 1);
        w->Recording().setPaused(true);
        w->ShortCutKey(QStringLiteral("0#0#0#F10"));
        QCOMPARE(live(), 1);
        w->Recording().setPaused(false);
        w->ShortCutKey(QStringLiteral("0#0#0#F10"));
        QCOMPARE(live(), 0);

        // A key pressed in the window travels through the hook.
        drawLine(QPoint(100, 200), QPoint(150, 300));
        QTest::keyClick(w->windowHandle(), Qt::Key_F10);
        QTRY_COMPARE(live(), 0);
    }

    // The page list is a window of its own; Escape pressed there closes it.
    void escapeClosesThePageListWindow()
    {
        w->OptPageList();
        QWidget* list = w->Panel(QStringLiteral("m_PageListQmlWidget"));
        QVERIFY(list && list->isVisible());
        QApplication::setActiveWindow(list);
        QVERIFY(QTest::qWaitForWindowActive(list));
        w->ShortCutKey(QStringLiteral("0#0#0#ESC"));
        QTRY_VERIFY(!list->isVisible());
    }

    void escapeClosesTheFileDialogFromThePage()
    {
        QApplication::setActiveWindow(w.get());
        QVERIFY(QTest::qWaitForWindowActive(w.get()));
        w->Slot_FileEnv();
        QWidget* dialog = w->Panel(QStringLiteral("m_FileEnvSetDlg"));
        QVERIFY(dialog && dialog->isVisible());
        // Other keys stay with the dialog: the page is not touched.
        drawLine(QPoint(100, 200), QPoint(150, 300));
        w->ShortCutKey(QStringLiteral("0#0#0#F10"));
        QCOMPARE(live(), 1);
        w->setFocus();
        w->ShortCutKey(QStringLiteral("0#0#0#ESC"));
        QVERIFY(!dialog->isVisible());
        QVERIFY(!w->PanelVisible(QStringLiteral("BgWidget3")));
    }

    void cueMarksOnlyWhileRecording()
    {
        w->Marks().clear();
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        key(false, false, true, "F9");
        QVERIFY(w->Marks().marks().isEmpty());
        w->Recording().setKindFlags(true, w->Rec().isRecScreen, w->Rec().isRecSound);
        key(false, false, true, "F9");
        key(false, false, true, "F9");
        key(false, false, true, "F12");
        key(false, false, true, "F12");
        w->Recording().setKindFlags(false, w->Rec().isRecScreen, w->Rec().isRecSound);
        QCOMPARE(w->Marks().marks().size(), 2);
        QCOMPARE(w->Marks().marks()[0].second, QStringLiteral("S"));
        QCOMPARE(w->Marks().marks()[1].second, QStringLiteral("E"));
        w->Marks().clear();
    }

    void multiWriterModeLaysOutTheStrips()
    {
        auto part = [this](const char* name) { return w->findChild<QWidget*>(QLatin1String(name)); };
        const char* const parts[] = {"line_multi_2P", "line_multi_3P", "line_multi_4P", "Btn_MultiCloseL",
                                     "Btn_MultiCloseR"};
        for (const char* name : parts)
            QVERIFY2(part(name) && !part(name)->isVisible(), name);
        // The strips divide the page at its fitted size.
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"), true);
        QTRY_COMPARE(w->View().state().m_scale, 2.0);
        w->OptMultiWrite(3);
        QTRY_COMPARE(w->View().state().m_scale, 1.0);
        const int B = int(40 * w->DpiRatio());
        QCOMPARE(part("line_multi_2P")->geometry(),
                 QRect(MultiWriteLayout::separatorLefts(3, w->ViewWidth(), B)[0], 0, B, w->ViewHeight()));
        QVERIFY(part("line_multi_3P")->isVisible());
        QVERIFY(!part("line_multi_4P")->isVisible());
        QCOMPARE(part("Btn_MultiCloseR")->geometry(), QRect(w->ViewWidth() - B - 20, 50, B, B));
        QCOMPARE(writer(2)->y(), w->ViewHeight() - writer(2)->height() - 10);
        QCOMPARE(e().tools.state().m_writerCount, 3);
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        const int W = w->ViewWidth();
        const QVector<int> lefts = MultiWriteLayout::barLefts(3, W, writer(1)->width());
        for (int k = 1; k <= 3; ++k) {
            QVERIFY(writer(k)->isVisible());
            QCOMPARE(writer(k)->x(), lefts[k - 1]);
        }
        QVERIFY(!writer(4)->isVisible());

        // Another count lays the strips out anew.
        w->OptMultiWrite(4);
        QVERIFY(writer(4)->isVisible());

        // The highlighter of the main bar gives every pen its width on leaving.
        w->PenWidgetNew[0]->OptTrans();
        w->OptMultiWriteClose();
        QCOMPARE(e().tools.state().m_writerCount, 0);
        for (int k = 1; k <= 4; ++k)
            QVERIFY(!writer(k)->isVisible());
        for (const char* name : parts)
            QVERIFY2(!part(name)->isVisible(), name);
        QVERIFY(w->FloatingWidgetNew->isVisible());
        QVERIFY(w->FloatingWidgetNew->isPenBtnChecked());
        for (int i = 0; i < 10; ++i)
            QCOMPARE(e().tools.state().m_pen[i].width(), e().tools.state().m_trans_penwidth);
        w->PenWidgetNew[0]->OptFreePen();
    }

    void modeHidesTheBarsOfTheMenuLocation()
    {
        // With a top bar the page bar stays; the docked bar goes while the mode lasts.
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1);
        w->HorizontalWidget->show();
        w->BottomToolbarWidget->show();
        w->OptMultiWrite(2);
        QVERIFY(!w->HorizontalWidget->isVisible());
        QVERIFY(w->BottomToolbarWidget->isVisible());
        w->OptMultiWriteClose();
        QVERIFY(w->HorizontalWidget->isVisible());
        QVERIFY(w->HorizontalWidget->isPenBtnChecked());

        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 4);
        w->OptMultiWrite(2);
        QVERIFY(!w->BottomToolbarWidget->isVisible());
        w->OptMultiWriteClose();
        QVERIFY(w->BottomToolbarWidget->isVisible());
        w->HorizontalWidget->hide();
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
    }

    void writersDrawWithTheirOwnToolsAndEraseTheirColumn()
    {
        w->OptMultiWrite(4);
        const int W = w->ViewWidth();
        // Writer 3 takes the red pen; writer 1 keeps white.
        writer(3)->OptColorBtn(12);
        const int first = e().store.EDList[0].size();
        for (int x : {W / 8, W * 5 / 8, W * 7 / 8})
            drawLine(QPoint(x, 200), QPoint(x + 20, 300));
        QCOMPARE(live(), 3);
        QCOMPARE(e().store.EDList[0][first + 1].PC.rgb(), QColor(255, 0, 0).rgb());

        w->ClickEraseBtn(QStringLiteral("ekEraseAll"), 3);
        QCOMPARE(live(), 2);
        QVERIFY(e().store.EDList[0][first + 1].BD);
        QVERIFY(writer(3)->button(Note_MultiWriteBtnsWidgetNew::Pen)->isChecked());
        QCOMPARE(writer(3)->GetEvent_Kind(), int(ekFree));

        // An eraser chosen by writer 2 is that writer's tool only.
        w->ClickEraseBtn(QStringLiteral("ekAreaEraser"), 2);
        QCOMPARE(writer(2)->GetEvent_Kind(), int(ekAreaEraser));
        QCOMPARE(writer(2)->GetEraseType(), 1);
        QCOMPARE(writer(1)->GetEvent_Kind(), int(ekFree));
        w->ClickEraseBtn(QStringLiteral("ekFreeEraser"), 2);
        QCOMPARE(writer(2)->GetEraseType(), 2);
        w->OptMultiWriteClose();
        writer(3)->OptColorBtn(0);
    }

    void writerButtonsOpenTheirOwnPopups()
    {
        w->OptMultiWrite(2);
        Note_MultiWriteBtnsWidgetNew* bar = writer(2);
        QPushButton* pen = bar->button(Note_MultiWriteBtnsWidgetNew::Pen);
        QVERIFY(pen->isChecked());
        pen->click();
        Note_PenWidgetNew* popup = w->PenWidgetNew[2];
        QVERIFY(popup->isVisible());
        const QPoint at = pen->mapTo(w.get(), QPoint(0, 0));
        QCOMPARE(popup->geometry().bottom() + 1, at.y() - 10);
        QVERIFY(!w->PenWidgetNew[1]->isVisible());

        // The figure, not yet the tool, is chosen with the popup's figure; no popup.
        QPushButton* figure = bar->button(Note_MultiWriteBtnsWidgetNew::Figure);
        w->FigureWidgetNew[2]->OptSmart();
        QCOMPARE(bar->GetFigureType(), 13);
        figure->click();
        QVERIFY(!popup->isVisible());
        QVERIFY(!w->FigureWidgetNew[2]->isVisible());
        QCOMPARE(bar->GetEvent_Kind(), int(ekFree));
        w->FigureWidgetNew[2]->OptEllipse();
        QCOMPARE(bar->GetEvent_Kind(), int(ekEllipse));
        QCOMPARE(e().tools.state().m_draw_name[0], QStringLiteral("ekFree"));
        figure->click();
        QVERIFY(w->FigureWidgetNew[2]->isVisible());
        QVERIFY(w->FigureWidgetNew[2]->EllipseChecked());

        // The writer's colour popup paints the writer's checked colour button.
        bar->button(Note_MultiWriteBtnsWidgetNew::Col2)->click();
        bar->button(Note_MultiWriteBtnsWidgetNew::Col2)->click();
        QVERIFY(w->ColorWidgetNew[2]->isVisible());
        QVERIFY(!w->FigureWidgetNew[2]->isVisible());
        w->ColorWidgetNew[2]->OptColor13();
        QCOMPARE(bar->GetCurColorIdx(), 12);
        QCOMPARE(writer(1)->GetCurColorIdx(), 0);
        w->OptMultiWriteClose();
        QVERIFY(!w->ColorWidgetNew[2]->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestShortcutWindow)
#include "tst_shortcut_window.moc"
