// Edits on the page of the real main window whose results were lost or
// wrong: an inversion the save question did not know of, writers drawing in
// each other's colours, a pasted picture not selected on a zoomed page, a
// 45 degree line no click could hit, a pen dead after a zoom warning, a
// navigator that did not show new strokes while zoomed, a
// capture reported as added when it was not, and settings overwritten at
// exit by panels never opened.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "drawing/DrawingEngine.h"
#include "pages/objects/SelectTool.h"
#include "panels/navi/Note_NaviWidget.h"
#include "panels/spot/Note_SpotWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MainDialog.h"

#include <QFile>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

class TestBoardEditsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    QTemporaryDir dir;

    DrawingEngine& e() { return w->Draw(); }

    void stroke(int pen, QPoint from, QPoint to)
    {
        w->MousePressOpt(pen, from.x(), from.y());
        for (int k = 1; k <= 8; ++k) {
            const QPoint p = from + (to - from) * k / 8;
            w->MouseMoveOpt(pen, p.x(), p.y(), false, true);
        }
        w->MouseReleaseOpt(pen, to.x(), to.y());
    }

    // The live objects of the shown note with pen 0.
    int objects()
    {
        int n = 0;
        const EventStore& s = e().store;
        for (int i = 0; i < s.EMList[0].size(); ++i)
            if (s.EMList[0][i].NoteName == w->Board().state().m_curr_note.create_data && !s.EDList[0][i].BD)
                ++n;
        return n;
    }

    void freshBoard()
    {
        w->Board().markSaved();
        w->InitNewBoardNote(1);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix1"));
        w->ClickDrawBtn(QStringLiteral("ekFree"));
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
    }
    void cleanupTestCase()
    {
        w->Board().markSaved();
        w.reset();
    }
    void init() { freshBoard(); }

    void teardownKeepsStoredSettings()
    {
        // A run that never opened the spotlight or the blind: what the exit
        // stores of them is what was read, here the first run's values.
        const ConfigInfo& c = w->Config();
        QCOMPARE(c.SpotTrans, 2);
        QCOMPARE(c.SpotSize, 250);
        QCOMPARE(c.SpotType, 1);
        QCOMPARE(c.BlindTrans, 2);
        w->SpotBlind().storeSettings();
        QCOMPARE(c.SpotTrans, 2);
        QCOMPARE(c.SpotSize, 250);
        QCOMPARE(c.SpotType, 1);
        QCOMPARE(c.BlindTrans, 2);
        // The spotlight opens as it was stored.
        w->OptSpot();
        QCOMPARE(w->SpotWidget->GetSpotTrans(), 2);
        QCOMPARE(w->SpotWidget->GetSpotSize(), 250);
        QVERIFY(w->SpotWidget->isCircleType());
        w->SpotWidget->spotClose();
    }

    void inversionIsAnUnsavedChange_data()
    {
        QTest::addColumn<bool>("gray");
        QTest::newRow("invert") << false;
        QTest::newRow("gray invert") << true;
    }
    void inversionIsAnUnsavedChange()
    {
        QFETCH(bool, gray);
        QVERIFY(!w->Board().state().is_save_proj);
        if (gray)
            w->OptMenuGrayScaleInvert();
        else
            w->OptMenuInvert();
        QVERIFY(w->Board().state().is_save_proj);
    }

    void eachWriterKeepsItsColour()
    {
        w->OptMultiWrite(2);
        Note_MultiWriteBtnsWidgetNew* left = w->WriterBar(1);
        Note_MultiWriteBtnsWidgetNew* right = w->WriterBar(2);
        QVERIFY(left && right);
        left->OptCol1();
        right->OptCol1();
        right->OptColorBtn(left->GetCurColorIdx() == 5 ? 6 : 5);
        const QColor leftColour = ToolState::paletteColor(left->GetCurColorIdx());
        const QColor rightColour = ToolState::paletteColor(right->GetCurColorIdx());
        QVERIFY(leftColour != rightColour);

        // The left writer is still drawing when the right one presses.
        const int W = w->ViewWidth();
        w->MousePressOpt(0, W / 8, 200);
        w->MouseMoveOpt(0, W / 8 + 20, 220, false, true);
        w->MousePressOpt(1, W * 3 / 4, 200);
        w->MouseMoveOpt(1, W * 3 / 4 + 20, 220, false, true);
        w->MouseMoveOpt(0, W / 8 + 40, 240, false, true);
        w->MouseReleaseOpt(0, W / 8 + 60, 260);
        w->MouseReleaseOpt(1, W * 3 / 4 + 40, 240);

        const EventStore& s = e().store;
        QVERIFY(!s.EDList[0].isEmpty() && !s.EDList[1].isEmpty());
        QCOMPARE(s.EDList[0].last().PC.rgb(), leftColour.rgb());
        QCOMPARE(s.EDList[1].last().PC.rgb(), rightColour.rgb());
        w->OptMultiWriteClose();
    }

    // A PNG, a JPEG and a picture far larger than the page become one
    // selected picture object each, fitted to the page, and undo takes it away.
    void picturesBecomeObjects_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::newRow("png") << "small.png" << QSize(160, 120);
        QTest::newRow("jpeg") << "photo.jpg" << QSize(1024, 768);
        QTest::newRow("8000 x 8000 png") << "huge.png" << QSize(8000, 8000);
    }
    void picturesBecomeObjects()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        const QString src = dir.filePath(name);
        {
            QImage img(size, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            QVERIFY(img.save(src));
        }
        w->SelectListClear();
        w->Notes().resetUndoHistory();
        const EventStore& s = e().store;
        const int before = s.EDList[0].size();
        w->OptLoadImageFile(src);
        QCOMPARE(s.EDList[0].size(), before + 1);
        QCOMPARE(s.EMList[0].last().KD, int(ekImage));
        const QRect box = s.EDList[0].last().B;
        // The bounding box takes in both edges' pixels.
        QVERIFY2(box.width() > 1 && box.width() <= w->ViewWidth() + 1 && box.height() <= w->ViewHeight() + 1,
                 qPrintable(QString("%1x%2").arg(box.width()).arg(box.height())));
        if (size.width() <= w->ViewWidth() && size.height() <= w->ViewHeight())
            QCOMPARE(box.size(), size + QSize(1, 1));
        else
            QVERIFY(box.width() >= w->ViewWidth() - 1 || box.height() >= w->ViewHeight() - 1);
        QCOMPARE(w->Select().sel.size(), 1);
        QVERIFY(w->Draw().undo.canUndo());
        w->SelectListClear();
        w->OptUndo();
        QVERIFY(s.EDList[0].last().BD);
    }

    void pastedPictureIsSelectedOnAZoomedPage()
    {
        const QString src = dir.filePath("paste.png");
        QImage img(160, 120, QImage::Format_RGB32);
        img.fill(Qt::blue);
        QVERIFY(img.save(src));
        w->OptLoadImageFile(src);
        QCOMPARE(w->Select().sel.size(), 1);
        w->OptMenuCopy();
        w->SelectListClear();

        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QCOMPARE(w->View().state().m_scale, 2.0);
        w->ui->horizontalScrollBar->setValue(w->ui->horizontalScrollBar->maximum() / 3);
        w->ui->verticalScrollBar->setValue(w->ui->verticalScrollBar->maximum() / 4);
        w->OptMenuPaste();

        const EventStore& s = e().store;
        const EventMaster& pasted = s.EMList[0].last();
        QCOMPARE(pasted.KD, int(ekImage));
        QCOMPARE(w->Select().sel.m_select_list, QStringList{objectKey(0, pasted.EI)});
    }

    void diagonalLinesAreHit_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QPoint>("beside"); // a couple of pixels off the line, at right angles
        QTest::newRow("down right") << QPoint(500, 500) << QPoint(2, -2);
        QTest::newRow("up right") << QPoint(500, 100) << QPoint(2, 2);
        QTest::newRow("flat") << QPoint(500, 300) << QPoint(0, 3);
    }
    void diagonalLinesAreHit()
    {
        QFETCH(QPoint, to);
        QFETCH(QPoint, beside);
        const QPoint from(300, 300);
        w->ClickDrawBtn(QStringLiteral("ekLine"));
        stroke(0, from, to);
        QCOMPARE(objects(), 1);
        const QPoint middle = (from + to) / 2;

        // A click beside it selects it...
        e().tools.setKind(0, ekSelect);
        const QPoint a = middle + beside;
        w->FindObjectFromPoint(a.x(), a.y(), a.x(), a.y(), 0);
        QCOMPARE(w->Select().sel.size(), 1);
        w->SelectListClear();
        // ...and the object eraser takes it from the other side.
        const QPoint b = middle - beside;
        w->FindObjectFromPoint(b.x(), b.y(), b.x(), b.y(), 1);
        QCOMPARE(objects(), 0);
    }

    void penDrawsAfterTheZoomWarning()
    {
        const int before = objects();
        // A view so large that a fourfold zoom would not fit in memory.
        const int vw = w->ViewWidth();
        const int vh = w->ViewHeight();
        w->SetViewSize(4800, 4700);
        w->ClickZoomBtn(QStringLiteral("ekZoomFix4"));
        w->SetViewSize(vw, vh);
        QCOMPARE(w->View().state().m_scale, 1.0);
        QCOMPARE(e().tools.state().event_kind[0], int(ekFree));
        stroke(0, QPoint(200, 200), QPoint(400, 260));
        QCOMPARE(objects(), before + 1);
    }

    void zoomRectangleGivesThePenBack_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<bool>("zooms");
        QTest::newRow("too small: the warning") << QPoint(305, 305) << false;
        QTest::newRow("zoomed") << QPoint(620, 500) << true;
    }
    void zoomRectangleGivesThePenBack()
    {
        QFETCH(QPoint, to);
        QFETCH(bool, zooms);
        w->ClickZoomBtn(QStringLiteral("ekZoomRect"));
        QCOMPARE(e().tools.state().event_kind[0], int(ekZoomRect));
        stroke(0, QPoint(300, 300), to);
        if (zooms)
            QTRY_VERIFY(w->View().state().m_scale > 1.0);
        else
            QCOMPARE(w->View().state().m_scale, 1.0);
        // The next drag draws instead of opening another band.
        QCOMPARE(e().tools.state().event_kind[0], int(ekFree));
        const int before = objects();
        stroke(0, QPoint(200, 200), QPoint(400, 260));
        QCOMPARE(objects(), before + 1);
    }

    void navigatorShowsWhatIsDrawnWhileZoomed()
    {
        w->ClickZoomBtn(QStringLiteral("ekZoomFix2"));
        QCOMPARE(w->View().state().m_scale, 2.0);
        auto* thumb = w->NaviWidget->findChild<QLabel*>(QStringLiteral("label"));
        QVERIFY(thumb);
        const auto shown = [thumb] { return thumb->pixmap(Qt::ReturnByValue).toImage(); };
        const QImage before = shown();
        QVERIFY(!before.isNull());
        for (int y = 150; y < 450; y += 60)
            stroke(0, QPoint(150, y), QPoint(900, y + 40));
        QVERIFY(shown() != before);
    }

    void failedCaptureIsNotReportedAdded()
    {
        const int notes = w->Board().state().m_note_datas.size();
        const int pictures = e().stringData.size();
        // A file stands where the work folder would be: nothing can be saved.
        const QString blocked = dir.filePath("blocked");
        QFile f(blocked);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        const QString work = w->Settings().paths().m_temp_folder;
        w->Settings().setTempFolder(blocked + "/work/");
        w->Pictures().setCaptureToPage(true);
        const bool added = w->RunCaptureInQuenda(QRect(100, 100, 300, 200));
        w->Settings().setTempFolder(work);
        QVERIFY(!added);
        QCOMPARE(e().stringData.size(), pictures);
        QCOMPARE(w->Board().state().m_note_datas.size(), notes);

        // With the work folder back, the same capture lands on a new page.
        w->Pictures().setCaptureToPage(true);
        QVERIFY(w->RunCaptureInQuenda(QRect(100, 100, 300, 200)));
        QCOMPARE(e().stringData.size(), pictures + 1);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestBoardEditsWindow)

#include "tst_board_edits_window.moc"
