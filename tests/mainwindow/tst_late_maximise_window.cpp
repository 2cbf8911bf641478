// A window manager that maximises the window after the start stopped waiting
// for it: the empty board takes the window's size then; a board drawn on, or
// an open project's, keeps the geometry its ink lies in.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "ui_Note_MainDialog.h"

#include <QtTest>

#include <memory>

class TestLateMaximise : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
    }
    void cleanupTestCase() { w.reset(); }

    void lateMaximise_data()
    {
        QTest::addColumn<QString>("board");
        QTest::addColumn<bool>("follows");
        QTest::newRow("empty board") << "empty" << true;
        QTest::newRow("drawn on") << "drawn" << false;
        QTest::newRow("a project's page box") << "project" << false;
    }
    void lateMaximise()
    {
        QFETCH(QString, board);
        QFETCH(bool, follows);
        // The board as the start made it while the window had its normal size.
        w->showNormal();
        w->resize(900, 560);
        QTRY_COMPARE(w->size(), QSize(900, 560));
        QTest::qWait(50);
        w->Store().setPageBox(PageView());
        w->SetViewSize(900, 560);
        w->InitNewBoardNote(1);
        DrawingEngine& e = w->Draw();
        QCOMPARE(e.m_init_image.size(), QSize(900, 560));
        if (board == QLatin1String("drawn")) {
            w->ClickDrawBtn(QStringLiteral("ekFree"));
            w->MousePressOpt(0, 200, 200);
            for (int x = 210; x <= 320; x += 10)
                w->MouseMoveOpt(0, x, 200, false, true);
            w->MouseReleaseOpt(0, 320, 200);
            QVERIFY(w->GetTotalObjectCount() > 0);
        } else if (board == QLatin1String("project")) {
            PageView box;
            box.viewWidth = box.RWidth = 900;
            box.viewHeight = box.RHeight = 560;
            w->Store().setPageBox(box);
        }

        // The window manager's maximise comes.
        w->showMaximized();
        QTRY_VERIFY(w->size() != QSize(900, 560));
        const QSize maximised = w->size();
        QTest::qWait(100);
        const QSize expected = follows ? maximised : QSize(900, 560);
        QCOMPARE(QSize(w->ViewWidth(), w->ViewHeight()), expected);
        QCOMPARE(e.m_init_image.size(), expected);
        QCOMPARE(e.view.viewWidth, expected.width());
        QCOMPARE(QSize(w->Board().state().m_note_datas[0].width, w->Board().state().m_note_datas[0].height), expected);
        if (board == QLatin1String("project"))
            QCOMPARE(w->Store().state().m_pagebox.RWidth, 900);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestLateMaximise)
#include "tst_late_maximise_window.moc"
