// The cursors of the drawing kinds, the bar buttons that follow a pen or
// figure choice, the pen the width popup speaks for, and the buttons the
// select and move-all tools give back to.

#include "core/records/EventKind.h"
#include "drawing/ToolButtonRules.h"

#include <QtTest>

using ToolButtonRules::Cursor;

Q_DECLARE_METATYPE(ToolButtonRules::Cursor)

class TestToolButtonRules : public QObject
{
    Q_OBJECT

private slots:
    void cursors_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<Cursor>("board");
        QTest::addColumn<Cursor>("writer");
        QTest::newRow("free pen") << int(ekFree) << Cursor::Draw << Cursor::Draw;
        QTest::newRow("brush") << int(ekBrush) << Cursor::Draw << Cursor::Draw;
        QTest::newRow("object eraser") << int(ekFreeEraser) << Cursor::Arrow << Cursor::EraserFree;
        QTest::newRow("area eraser") << int(ekAreaEraser) << Cursor::Arrow << Cursor::EraserArea;
        QTest::newRow("select") << int(ekSelect) << Cursor::Lasso << Cursor::Cross;
        QTest::newRow("move all") << int(ekMoveAll) << Cursor::SizeAll << Cursor::Cross;
        QTest::newRow("rectangle") << int(ekRect) << Cursor::Cross << Cursor::Cross;
        QTest::newRow("none") << int(ekNone) << Cursor::Cross << Cursor::Cross;
    }
    void cursors()
    {
        QFETCH(int, kind);
        QFETCH(Cursor, board);
        QFETCH(Cursor, writer);
        QCOMPARE(ToolButtonRules::boardCursor(kind), board);
        QCOMPARE(ToolButtonRules::writerCursor(kind), writer);
    }

    void barsFollowTheChoice_data()
    {
        QTest::addColumn<int>("penType");
        QTest::addColumn<int>("figureType");
        QTest::addColumn<int>("instance");
        QTest::addColumn<bool>("pen");
        QTest::addColumn<bool>("figure");
        QTest::newRow("free pen on the board") << 1 << 0 << 0 << true << false;
        QTest::newRow("free pen of a writer") << 1 << 0 << 2 << false << false;
        QTest::newRow("brush of a writer") << 2 << 0 << 3 << true << false;
        QTest::newRow("highlighter of window mode") << 3 << 0 << 5 << true << false;
        QTest::newRow("no pen kind") << 0 << 0 << 0 << false << false;
        QTest::newRow("figure on the board") << 0 << 2 << 0 << false << true;
        QTest::newRow("figure of a writer") << 0 << 2 << 1 << false << false;
    }
    void barsFollowTheChoice()
    {
        QFETCH(int, penType);
        QFETCH(int, figureType);
        QFETCH(int, instance);
        QFETCH(bool, pen);
        QFETCH(bool, figure);
        QCOMPARE(ToolButtonRules::barsShowPen(penType, instance), pen);
        QCOMPARE(ToolButtonRules::barsShowFigure(figureType, instance), figure);
    }

    void widthPopupsPen_data()
    {
        QTest::addColumn<bool>("popup");
        QTest::addColumn<bool>("brush");
        QTest::addColumn<bool>("trans");
        QTest::addColumn<bool>("free");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<int>("type");
        QTest::newRow("no popup") << false << false << false << false << false << int(ToolState::ptFree);
        QTest::newRow("free pen") << true << false << false << true << true << int(ToolState::ptFree);
        QTest::newRow("brush") << true << true << false << false << true << int(ToolState::ptBrush);
        QTest::newRow("highlighter") << true << false << true << false << true << int(ToolState::ptTrans);
        QTest::newRow("free wins over brush")
            << true << true << false << true << true << int(ToolState::ptFree);
        QTest::newRow("brush before highlighter")
            << true << true << true << false << true << int(ToolState::ptBrush);
        QTest::newRow("nothing checked")
            << true << false << false << false << false << int(ToolState::ptFree);
    }
    void widthPopupsPen()
    {
        QFETCH(bool, popup);
        QFETCH(bool, brush);
        QFETCH(bool, trans);
        QFETCH(bool, free);
        QFETCH(bool, shown);
        QFETCH(int, type);
        const ToolButtonRules::WidthPen w = ToolButtonRules::widthPen(popup, brush, trans, free);
        QCOMPARE(w.shown, shown);
        QCOMPARE(int(w.type), type);
    }

    void preCheckOrders_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QStringList>("order");
        QTest::newRow("select") << "Object" << QStringList{"MoveAll", "Pen", "Eraser", "Figure", "Zoom"};
        QTest::newRow("move all") << "MoveAll" << QStringList{"Object", "Pen", "Eraser", "Figure", "Zoom"};
        QTest::newRow("pen") << "Pen" << QStringList{};
    }
    void preCheckOrders()
    {
        QFETCH(QString, tool);
        QFETCH(QStringList, order);
        QCOMPARE(ToolButtonRules::preCheckOrder(tool), order);
    }
};

QTEST_GUILESS_MAIN(TestToolButtonRules)
#include "tst_tool_button_rules.moc"
