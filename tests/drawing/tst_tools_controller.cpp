// The tools controller without a window: which aspect each change tells, the
// settings' round trip of the colour slots and widths, and a figure preview
// that leaves the tools as they were.

#include "core/records/EventKind.h"
#include "core/settings/ConfigInfo.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolsController.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

Q_DECLARE_METATYPE(std::function<void(ToolsController&)>)

class TestToolsController : public QObject
{
    Q_OBJECT

private slots:
    void eachChangeTellsItsAspects_data()
    {
        QTest::addColumn<std::function<void(ToolsController&)>>("change");
        QTest::addColumn<bool>("kinds");
        QTest::addColumn<bool>("colour");
        QTest::addColumn<bool>("widths");
        using F = std::function<void(ToolsController&)>;
        QTest::newRow("kind") << F([](ToolsController& t) { t.setKind(3, ekSelect); }) << true << false
                              << false;
        QTest::newRow("eraser") << F([](ToolsController& t) { t.setEraser(QStringLiteral("ekAreaEraser")); })
                                << true << false << false;
        QTest::newRow("colour index")
            << F([](ToolsController& t) { t.setColorIndex(12); }) << false << true << false;
        QTest::newRow("slot") << F([](ToolsController& t) { t.chooseColorSlot(2); }) << false << true
                              << false;
        QTest::newRow("slot colour") << F([](ToolsController& t) { t.setSlotColor(1, Qt::red, 12); }) << false
                                     << true << false;
        QTest::newRow("width") << F([](ToolsController& t) {
            t.changePenWidth(9, 0, true, ToolState::ptFree);
        }) << false << false << true;
        QTest::newRow("highlighter") << F([](ToolsController& t) { t.setHighlight(true); }) << false << true
                                     << true;
        QTest::newRow("zoom command") << F([](ToolsController& t) { t.startZoom(ekZoomIn); }) << true << false
                                      << false;
        QTest::newRow("pen choice") << F([](ToolsController& t) {
            t.clickDraw(QStringLiteral("ekBrush"), 0);
        }) << true << true << true;
    }
    void eachChangeTellsItsAspects()
    {
        QFETCH(std::function<void(ToolsController&)>, change);
        QFETCH(bool, kinds);
        QFETCH(bool, colour);
        QFETCH(bool, widths);
        ToolsController tools;
        QSignalSpy k(&tools, &ToolsController::kindsChanged);
        QSignalSpy c(&tools, &ToolsController::colorChanged);
        QSignalSpy w(&tools, &ToolsController::widthsChanged);
        change(tools);
        QCOMPARE(!k.isEmpty(), kinds);
        QCOMPARE(!c.isEmpty(), colour);
        QCOMPARE(!w.isEmpty(), widths);
    }

    void aRefusedColourTellsNothing()
    {
        ToolsController tools;
        QSignalSpy c(&tools, &ToolsController::colorChanged);
        QVERIFY(!tools.setColorIndex(15));
        QVERIFY(c.isEmpty());
    }

    void slotsAndWidthsRoundTripThroughTheSettings()
    {
        ConfigInfo stored;
        stored.FreePenWidth = 4;
        stored.BrushPenWidth = 7;
        stored.TransPenWidth = 9;
        stored.PenColor1Index = 10;
        stored.PenColor2Index = 2;
        stored.PenColor3Index = 6;
        ToolsController tools;
        tools.load(stored);
        tools.setSlotColor(1, ToolState::paletteColor(12), 12);
        tools.changePenWidth(3, 0, true, ToolState::ptBrush);

        ConfigInfo out;
        tools.store(out);
        QCOMPARE(out.FreePenWidth, 4);
        QCOMPARE(out.BrushPenWidth, 3);
        QCOMPARE(out.TransPenWidth, 9);
        QCOMPARE(out.PenColor1Index, 10);
        QCOMPARE(out.PenColor2Index, 12);
        QCOMPARE(out.PenColor3Index, 6);
        const QColor red = ToolState::paletteColor(12);
        QCOMPARE(QColor(out.PenColor2R, out.PenColor2G, out.PenColor2B), red);

        ToolsController again;
        again.load(out);
        for (int k = 0; k < 3; ++k) {
            QCOMPARE(again.state().m_colorBtnIndex[k], tools.state().m_colorBtnIndex[k]);
            QCOMPARE(again.state().m_colorBtnColor[k], tools.state().m_colorBtnColor[k]);
        }
        for (int t = 0; t < 3; ++t)
            QCOMPARE(again.state().m_inst_pen_width[0][t], tools.state().m_inst_pen_width[0][t]);
    }

    // Which board-bar button the chosen tool stands for: the openers ask the
    // tools, not the bars, whether a press chooses a tool or reopens its popup.
    // After a zoom command the pens go back to the tool chosen before it, as
    // the tools answer it, whatever the bars' zoom button shows meanwhile; a
    // second zoom while the first holds the pens keeps that tool.
    void theChosenToolNamesItsBarButton_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("afterZoom");
        using B = ToolState::BarTool;
        QTest::newRow("free pen") << "ekFree" << int(B::Pen) << int(B::Pen);
        QTest::newRow("brush") << "ekBrush" << int(B::Pen) << int(B::Pen);
        QTest::newRow("highlighter") << "ekTrans" << int(B::Pen) << int(B::Pen);
        QTest::newRow("smart figure") << "ekSmartFigure" << int(B::Figure) << int(B::Figure);
        QTest::newRow("line") << "ekLine" << int(B::Figure) << int(B::Figure);
        QTest::newRow("filled triangle") << "ekFillTriangle" << int(B::Figure) << int(B::Figure);
        QTest::newRow("dotted line") << "ekDotLine" << int(B::Figure) << int(B::Figure);
        QTest::newRow("area eraser") << "ekAreaEraser" << int(B::Eraser) << int(B::Eraser);
        QTest::newRow("free eraser") << "ekFreeEraser" << int(B::Eraser) << int(B::Eraser);
        QTest::newRow("move all") << "ekMoveAll" << int(B::MoveAll) << int(B::MoveAll);
        QTest::newRow("select") << "ekSelect" << int(B::Other) << int(B::Other);
        // A zoom kind already holds the pens: the tool from before it stays.
        QTest::newRow("zoom rectangle") << "ekZoomRect" << int(B::Other) << int(B::Pen);
    }
    void theChosenToolNamesItsBarButton()
    {
        QFETCH(QString, name);
        QFETCH(int, button);
        QFETCH(int, afterZoom);
        ToolsController tools;
        tools.clickDraw(name, 0);
        QCOMPARE(int(tools.state().barTool()), button);

        tools.startZoom(ekZoomIn);
        for (int pen = 0; pen < 10; ++pen)
            QCOMPARE(tools.state().event_kind[pen], int(ekZoomIn));
        QCOMPARE(int(tools.state().barTool()), int(ToolState::BarTool::Other));
        QCOMPARE(int(tools.state().toolAfterZoom()), afterZoom);
        tools.startZoom(ekZoomOut);
        QCOMPARE(int(tools.state().toolAfterZoom()), afterZoom);
    }

    // A writer's filled figure is previewed in its own colour; the board's
    // pen colour stays, and the stored transparency is the writer pen's.
    void aFigurePreviewLeavesTheToolsAlone()
    {
        DrawingEngine eng;
        QImage base(200, 200, QImage::Format_RGB32);
        base.fill(Qt::white);
        eng.setBaseImage(base);
        eng.view.viewWidth = eng.view.viewHeight = 200;
        eng.view.windowSize = QSize(200, 200);
        qint64 clock = 1000;
        eng.hooks.now = [&clock] { return clock; };
        const int idx[3] = {10, 2, 6};
        eng.tools.init(5, 5, 5, idx);
        eng.tools.setDisplayData(-1);
        eng.tools.setKind(1, ekFillRect);
        eng.tools.setColorIndex(12, 1);
        eng.tools.setColorIndex(10, 0);
        const QColor board = eng.tools.state().m_pencolor;
        QVERIFY(eng.tools.state().m_pen[1].color() != board);

        eng.MousePressOpt(1, 20, 20);
        for (int k = 1; k <= 5; ++k) {
            clock += 10;
            eng.MouseMoveOpt(1, 20 + 20 * k, 20 + 20 * k);
        }
        QCOMPARE(eng.tools.state().m_pencolor, board);
        eng.MouseReleaseOpt(1, 120, 120);
        QCOMPARE(eng.tools.state().m_pencolor, board);
        QCOMPARE(eng.store.EDList[1].size(), 1);
        QCOMPARE(int(eng.store.EDList[1][0].TP), eng.tools.state().m_pen[1].color().alpha());
    }
};

QTEST_MAIN(TestToolsController)
#include "tst_tools_controller.moc"
