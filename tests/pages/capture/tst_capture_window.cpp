// Pictures and captures in the real main window on a private X server:
// a picture file becomes a selected object, a capture into the page lands on
// a new board page, and window-mode captures are imported in order.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "popups/capture/Note_CaptureAreaWidget.h"
#include "popups/capture/Note_CaptureFloatingWidgetNew.h"
#include "popups/insert/Note_ImageSelectWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"

#include <QClipboard>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Drives one real main window through picture and capture commands and checks the records, files,
// signals and bars that result. The window is built once in initTestCase and shared, and Qt Test
// runs the slots in declaration order, so pages and pending captures carry over from one test to
// the next. A test calls the window's entry points, then reads the drawing store, stringData and
// the controllers' state. Window-mode tests count pending captures from zero, so each must leave
// both capture lists empty for the next.
class TestCaptureWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Holds the source pictures; QTemporaryDir deletes the folder with the fixture.
    QTemporaryDir dir;

    // Walks the record and detail lists side by side and keeps the image records on the current
    // note, so a page change alone changes the result. The pointers lead into the list's own
    // storage: fetch them again after anything that adds or removes records.
    QVector<const EventMaster*> images() const
    {
        QVector<const EventMaster*> list;
        // Reading through a const reference keeps the Qt lists from detaching, so the addresses
        // taken below belong to the live list.
        const EventStore& s = w->Draw().store;
        for (int i = 0; i < s.EMList[0].size(); ++i)
            if (s.EMList[0][i].KD == ekImage && !s.EDList[0][i].BD &&
                s.EMList[0][i].NoteName == w->Board().state().m_curr_note.create_data)
                list << &s.EMList[0][i];
        return list;
    }
    // Turns the pointer back into an index by subtracting the start of the list, which works only
    // for a pointer from images() that is still current. Both lists use the same index for one
    // object.
    const EventDetail& detailOf(const EventMaster* em) const
    {
        const EventStore& s = w->Draw().store;
        return s.EDList[0][int(em - s.EMList[0].constData())];
    }
    // The file name comes from the size alone, so a second picture of the same size overwrites the
    // first, whatever its colour.
    QString picture(int width, int height, QColor colour)
    {
        const QString path = dir.filePath(QString("src_%1x%2.png").arg(width).arg(height));
        QImage img(width, height, QImage::Format_RGB32);
        img.fill(colour);
        img.save(path);
        return path;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        // Checked once here because the tests use these widgets without testing the pointers; a
        // failure in initTestCase keeps the tests from running.
        QVERIFY(w->CaptureFloatingWidgetNew && w->CaptureAreaWidget && w->ImageSelectWidget);
        QVERIFY(w->Panel("ImageLoadWidget") && w->Panel("CaptureFloatingWidgetNew"));
    }
    // Widgets must not outlive the application, so the window goes while it is still there.
    void cleanupTestCase() { w.reset(); }

    void pictureFileBecomesSelectedObject()
    {
        const int strings = w->Draw().stringData.size();
        const int before = images().size();
        w->OptLoadImageFile(picture(4000, 1000, Qt::red));
        QCOMPARE(images().size(), before + 1);
        QCOMPARE(w->Draw().stringData.size(), strings + 1);
        const EventMaster* em = images().last();
        // The old length of stringData is the index at which the new path was appended, and the
        // record has to carry that index.
        QCOMPARE(int(em->SD), strings);
        const QString stored = w->Draw().stringData.last();
        QVERIFY(QFileInfo(stored).fileName().startsWith("Obj_image"));
        // The 4000 x 1000 source is wider than the view, so it is stored at view width with its
        // 4:1 shape kept. A view 1280 wide gives 1280 x 320, and with a height of 800 the top edge
        // lies at 400 - 160 = 240.
        QCOMPARE(QImage(stored).size(), QSize(w->ViewWidth(), int(w->ViewWidth() * 0.25)));
        const EventDetail& ed = detailOf(em);
        QCOMPARE(int(ed.SX), 0);
        QCOMPARE(int(ed.SY), w->ViewHeight() / 2 - int(w->ViewWidth() * 0.25) / 2);
        QCOMPARE(w->Select().sel.size(), 1);
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekSelect));
        QVERIFY(w->FloatingWidgetNew->isSelectBtnChecked());
        // One undo takes it away again.
        w->OptUndo();
        QCOMPARE(images().size(), before);
    }

    // A missing file and a null path are both refused. stringData is compared too, because a path
    // could be left there without any record using it.
    void unreadableSourceAddsNothing()
    {
        const int strings = w->Draw().stringData.size();
        const int before = images().size();
        QVERIFY(!w->CreateImageFile(dir.filePath("missing.png"), 1, QString()));
        QVERIFY(!w->CreateImageFile(QString(), 1, QString()));
        QCOMPARE(images().size(), before);
        QCOMPARE(w->Draw().stringData.size(), strings);
    }

    void clipboardPictureIsPasted()
    {
        const int before = images().size();
        // Text replaces whatever the clipboard held, so this paste finds no picture and must add
        // nothing.
        QApplication::clipboard()->setText("no picture");
        w->OptImagePasteFromClipboard();
        QCOMPARE(images().size(), before);
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QApplication::clipboard()->setImage(img);
        w->OptImagePasteFromClipboard();
        QCOMPARE(images().size(), before + 1);
        // A picture that fits the view keeps its own size, unlike the wide one above.
        QCOMPARE(QImage(w->Draw().stringData.last()).size(), QSize(64, 48));
        QVERIFY(!QDir(w->Settings().paths().m_temp_folder).entryList({"clipboard_*.png"}).isEmpty());
        w->OptUndo();
    }

    void imageLoadPanelSlidesInAndOut()
    {
        QWidget* panel = w->Panel("ImageLoadWidget");
        w->OptImageLoadWidget();
        QVERIFY(panel->isVisible());
        w->OptImageLoadWidget();
        // The same call closes the panel, but it may still be visible when the call returns, so
        // the check polls while events run.
        QTRY_VERIFY(!panel->isVisible());
    }

    void insertPopupOpensAndCloses()
    {
        w->OptImage();
        QVERIFY(w->ImageSelectWidget->isVisible());
        QCOMPARE(w->ImageSelectWidget->buttonTable().rows().size(), 2);
        w->OptImage();
        QVERIFY(!w->ImageSelectWidget->isVisible());
    }

    void captureIntoPageAddsBoardPage()
    {
        // Base page 1 is what makes the new page a BlackBoard further down.
        w->Settings().setBoardOption(&ConfigInfo::BasePage, 1);
        const int notes = w->Board().state().m_note_datas.size();
        const int index = w->Board().state().m_note_idx;
        // This only arms the capture: it sets the flag, hides the bar and shows the overlay.
        // GrapAreaInQuenda ends it with the chosen rectangle.
        w->OptCapture();
        QVERIFY(w->Pictures().state().m_bCaptureToPage);
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        auto* overlay = w->findChild<Note_CaptureAreaWidget*>();
        QVERIFY(overlay && overlay->isVisible());
        QCOMPARE(overlay->captureMode(), 1);
        QCOMPARE(overlay->geometry(), QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));

        w->GrapAreaInQuenda(QRect(100, 100, 300, 200));
        QVERIFY(!w->Pictures().state().m_bCaptureToPage);
        QVERIFY(w->FloatingWidgetNew->isVisible());
        QCOMPARE(w->Board().state().m_note_datas.size(), notes + 1);
        QCOMPARE(w->Board().state().m_note_idx, index + 1);
        QCOMPARE(w->Board().state().m_curr_note.name, QString("BlackBoard"));
        // images() sees the current page only, so one means the new page holds the capture and
        // nothing else.
        QCOMPARE(images().size(), 1);
        QVERIFY(QFileInfo(w->Draw().stringData.last()).exists());
        QCOMPARE(w->Select().sel.size(), 1);
        const EventDetail& ed = detailOf(images().last());
        // The capture is centred by half its size, 150 and 100. In a 1280 x 800 view its corner is
        // at 490, 300.
        QCOMPARE(QPoint(int(ed.SX), int(ed.SY)),
                 QPoint(w->ViewWidth() / 2 - 150, w->ViewHeight() / 2 - 100));
    }

    void tooSmallPageCaptureRefusedAndEscapeBringsBarsBack()
    {
        const int notes = w->Board().state().m_note_datas.size();
        w->OptCapture();
        // A refused area still ends the capture: no page is added, but the flag is cleared and the
        // bar returns.
        w->GrapAreaInQuenda(QRect(10, 10, 8, 8));
        QCOMPARE(w->Board().state().m_note_datas.size(), notes);
        QVERIFY(!w->Pictures().state().m_bCaptureToPage);
        QVERIFY(w->FloatingWidgetNew->isVisible());

        w->OptCapture();
        auto* overlay = w->findChild<Note_CaptureAreaWidget*>();
        QVERIFY(overlay);
        // The overlay keeps covering the window as it changes size.
        w->resize(1200, 760);
        QTRY_COMPARE(overlay->geometry(), QRect(w->mapToGlobal(QPoint(0, 0)), QSize(1200, 760)));
        QTest::keyClick(overlay, Qt::Key_Escape);
        QVERIFY(!overlay->isVisible());
        QVERIFY(w->FloatingWidgetNew->isVisible());
        // Puts back the size from initTestCase and waits for it, so later tests start from the
        // same window.
        w->resize(1280, 800);
        QTRY_COMPARE(w->size(), QSize(1280, 800));
    }

    void windowModeCapturesImportInOrder()
    {
        w->OptNoteBtn();
        // Zero shows that OptNoteBtn has left the page with the earlier capture.
        QCOMPARE(images().size(), 0);
        QSignalSpy allCount(w.get(), &Note_MainDialog::Signal_AllCaptureCounter);
        QSignalSpy areaCount(w.get(), &Note_MainDialog::Signal_AreaCaptureCounter);
        w->OptAllCapture();
        w->OptAllCapture();
        // This 8 x 8 area is refused without an entry or a signal, which is why the area counts
        // below are one and not two.
        w->OptGrabArea(QRect(0, 0, 8, 8));
        w->OptGrabArea(QRect(20, 30, 120, 80));
        QCOMPARE(w->Pictures().state().m_capture_all_list.size(), 2);
        QCOMPARE(w->Pictures().state().m_capture_area_list.size(), 1);
        QCOMPARE(allCount.count(), 2);
        QCOMPARE(allCount.last()[0].toInt(), 2);
        QCOMPARE(areaCount.count(), 1);
        // isHidden looks at the badge's own flag, so the check does not depend on whether the bar
        // around it is showing.
        QVERIFY(!w->CaptureFloatingWidgetNew->allBadge()->isHidden());
        QCOMPARE(w->CaptureFloatingWidgetNew->allBadge()->text(), QString("2"));
        QCOMPARE(QImage(w->Pictures().state().m_capture_area_list.first()).size(), QSize(120, 80));

        const int strings = w->Draw().stringData.size();
        w->OptCaptureImport();
        const QVector<const EventMaster*> added = images();
        QCOMPARE(added.size(), 3);
        // Two whole captures and one area take three consecutive slots, from strings to strings +
        // 2.
        QCOMPARE(int(added[0]->SD), strings);
        QCOMPARE(int(added[2]->SD), strings + 2);
        // The area capture came last and is the one selected.
        QCOMPARE(QImage(w->Draw().stringData[strings + 2]).size(), QSize(120, 80));
        QCOMPARE(w->Select().sel.size(), 1);
        // The selection names an object by text, "0-" followed by its EI.
        QCOMPARE(w->Select().sel.m_select_list.first(), QString("0-%1").arg(detailOf(added[2]).EI));
        QVERIFY(w->Pictures().state().m_capture_all_list.isEmpty() &&
                w->Pictures().state().m_capture_area_list.isEmpty());
        QVERIFY(w->CaptureFloatingWidgetNew->allBadge()->isHidden());
        QVERIFY(w->CaptureFloatingWidgetNew->areaBadge()->isHidden());
        QVERIFY(!w->CaptureFloatingWidgetNew->isVisible());
    }

    void undoTakesBackTheNewestCaptureFirst()
    {
        QSignalSpy allCount(w.get(), &Note_MainDialog::Signal_AllCaptureCounter);
        QSignalSpy areaCount(w.get(), &Note_MainDialog::Signal_AreaCaptureCounter);
        w->OptAllCapture();
        // The next capture gets a name of its own.
        const QString stamp = w->GetCurTimeString();
        QTRY_VERIFY(w->GetCurTimeString() != stamp);
        w->OptGrabArea(QRect(10, 10, 60, 40));
        QCOMPARE(w->Pictures().state().m_capture_all_list.size(), 1);
        QCOMPARE(w->Pictures().state().m_capture_area_list.size(), 1);
        const QString whole = w->Pictures().state().m_capture_all_list.first();
        const QString area = w->Pictures().state().m_capture_area_list.first();
        QVERIFY(QFileInfo::exists(whole) && QFileInfo::exists(area) && whole != area);
        // Drops the signals of the two captures, so the counts below come from the undos alone.
        allCount.clear();
        areaCount.clear();

        // The area came last: it goes first, file and all.
        w->OptCaptureUndo();
        QVERIFY(w->Pictures().state().m_capture_area_list.isEmpty());
        QCOMPARE(w->Pictures().state().m_capture_all_list, QStringList{whole});
        QVERIFY(!QFileInfo::exists(area));
        QVERIFY(QFileInfo::exists(whole));
        // An undo tells both counters, even the one whose list did not change: the whole-screen
        // count is told again as 1.
        QCOMPARE(allCount.count(), 1);
        QCOMPARE(allCount.last()[0].toInt(), 1);
        QCOMPARE(areaCount.count(), 1);
        QCOMPARE(areaCount.last()[0].toInt(), 0);

        w->OptCaptureUndo();
        QVERIFY(w->Pictures().state().m_capture_all_list.isEmpty());
        QVERIFY(!QFileInfo::exists(whole));
        QCOMPARE(allCount.last()[0].toInt(), 0);

        // With nothing left an undo tells nothing.
        w->OptCaptureUndo();
        QCOMPARE(allCount.count(), 2);
        QCOMPARE(areaCount.count(), 2);
    }

    // Needs both capture lists empty, as the undo test leaves them. The select tool is set first
    // so that the change to ekFree is visible.
    void importWithNothingPendingReArmsThePen()
    {
        w->OptObjectBtn(true);
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekSelect));
        w->OptCaptureImport();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));
    }

    void screenOverlayOnlyWithWindowModeBar()
    {
        // Checked before the press as well, so that an overlay left by an earlier test cannot be
        // mistaken for one made here.
        QVERIFY(!w->Pictures().state().m_screen_capture_overlay);
        w->OptBtnCapture(QPoint(5, 5));
        QVERIFY(!w->Pictures().state().m_screen_capture_overlay);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestCaptureWindow)
#include "tst_capture_window.moc"
