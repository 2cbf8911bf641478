#include "toolbar/BarToolGroup.h"

#include "toolbar/BarButtonTable.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

// The group on plain buttons, with a painter that records each call, so the
// rules the bars leave to it show without the bars' forms.
class TestToolGroup : public QObject
{
    Q_OBJECT

    struct Paint {
        QPushButton* button;
        QString key;
        int state;
    };

    std::vector<std::unique_ptr<QPushButton>> owned;
    BarToolGroup::Buttons buttons;
    BarToolGroup group;
    QVector<Paint> painted;

    QPushButton* make()
    {
        owned.push_back(std::make_unique<QPushButton>());
        owned.back()->setCheckable(true);
        return owned.back().get();
    }

    QPushButton* button(int tool) const
    {
        QPushButton* const all[] = {nullptr,      buttons.pen,    buttons.erase,  buttons.select,
                                    buttons.zoom, buttons.figure, buttons.moveAll};
        return all[tool];
    }

    // Two colour buttons, as on the floating bar.
    void makeGroup()
    {
        owned.clear();
        painted.clear();
        buttons = BarToolGroup::Buttons();
        for (QPushButton** b : {&buttons.select, &buttons.pen, &buttons.erase, &buttons.figure, &buttons.zoom,
                                &buttons.moveAll, &buttons.colors[0], &buttons.colors[1]})
            *b = make();
        group = BarToolGroup();
        group.Init(buttons, [this](QPushButton* b, const QString& key, int state) {
            painted.push_back({b, key, state});
        });
    }

private slots:
    void init() { makeGroup(); }

    // Switching select or move-all off clicks the tool that was on before.
    void switchingOffRestores_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("switched");
        QTest::addColumn<int>("restored");
        QTest::newRow("eraser, select")
            << int(BarToolGroup::Eraser) << int(BarToolGroup::Select) << int(BarToolGroup::Eraser);
        QTest::newRow("figure, move-all")
            << int(BarToolGroup::Figure) << int(BarToolGroup::MoveAll) << int(BarToolGroup::Figure);
        QTest::newRow("move-all, select")
            << int(BarToolGroup::MoveAll) << int(BarToolGroup::Select) << int(BarToolGroup::MoveAll);
        QTest::newRow("select, move-all")
            << int(BarToolGroup::Select) << int(BarToolGroup::MoveAll) << int(BarToolGroup::Select);
        QTest::newRow("nothing on: the pen") << 0 << int(BarToolGroup::Select) << int(BarToolGroup::Pen);
    }

    void switchingOffRestores()
    {
        QFETCH(int, before);
        QFETCH(int, switched);
        QFETCH(int, restored);
        if (before)
            group.SetChecked(before, true);
        group.SetChecked(switched, true);
        QVERIFY(group.IsChecked(BarToolGroup::Tool(switched)));
        QCOMPARE(group.CheckedSelectTool(), switched);

        QSignalSpy clicked(button(restored), &QPushButton::clicked);
        group.SwitchedOff(BarToolGroup::Tool(switched));
        QCOMPARE(clicked.count(), 1);

        // Next time round the switched-off tool is the one given back.
        QSignalSpy again(button(switched), &QPushButton::clicked);
        group.SwitchedOff(BarToolGroup::Tool(switched));
        QCOMPARE(again.count(), 1);
    }

    void selectWithoutCheckOnlyLooksPressed()
    {
        group.SetChecked(BarToolGroup::Pen, true);
        painted.clear();
        group.SetChecked(BarToolGroup::Select, false);
        QVERIFY(!group.IsChecked(BarToolGroup::Select) && !group.IsChecked(BarToolGroup::Pen));
        QCOMPARE(group.CheckedSelectTool(), 0);
        QCOMPARE(painted.last().button, buttons.select);
        QCOMPARE(painted.last().state, int(BarButtons::Pressed));
    }

    // A type set while another tool is checked paints its button plain, so
    // that a bar never shows two tools pressed; the checked one stays pressed.
    void typesPaintPressedOnlyWhenChecked()
    {
        group.SetChecked(BarToolGroup::Pen, true);
        painted.clear();
        group.SetPenType(1);
        group.SetEraseType(1);
        group.SetFigureType(1);
        QCOMPARE(painted.size(), 3);
        for (const Paint& p : painted)
            QCOMPARE(p.state, int(p.button == buttons.pen ? BarButtons::Pressed : BarButtons::Normal));
    }

    // Keys without a picture: typed buttons keep theirs; the others go to the
    // bar's painter, which decides.
    void emptyKeys()
    {
        group.SetPenType(99);
        QVERIFY(painted.isEmpty());
        QCOMPARE(group.PenType(), 99);

        group.SetMoveAllKey(QString());
        group.SetChecked(BarToolGroup::MoveAll, true);
        int normal = 0, pressed = 0;
        for (const Paint& p : painted) {
            QVERIFY(p.button != buttons.pen);
            if (p.button == buttons.moveAll)
                ++(p.state == BarButtons::Pressed ? pressed : normal);
        }
        QCOMPARE(normal, 1);
        QCOMPARE(pressed, 0);
        QVERIFY(group.IsChecked(BarToolGroup::MoveAll));
    }

    void coloursFollowTheButtonCount()
    {
        const int indexes[3] = {0, 99, 2};
        group.SetColorKeys(indexes);
        QCOMPARE(group.ColorKey(1), BarButtons::ColorKey(0));
        QCOMPARE(group.ColorKey(2), QString()); // out of the palette: kept
        QCOMPARE(group.ColorKey(3), QString()); // no third button
        QCOMPARE(painted.size(), 1);

        group.SetColorChecked(2);
        QVERIFY(group.IsColorChecked(2) && !group.IsColorChecked(1));
        group.SetColorChecked(3); // no such button: nothing changes
        QVERIFY(group.IsColorChecked(2) && !group.IsColorChecked(3));

        painted.clear();
        group.SetColorIcon(3, QStringLiteral("ColorGn"));
        QCOMPARE(group.ColorKey(3), QStringLiteral("ColorGn"));
        QVERIFY(painted.isEmpty());
        group.SetColorIcon(1, QStringLiteral("ColorR"));
        QCOMPARE(painted.size(), 1);
        QCOMPARE(painted.first().state, int(BarButtons::Pressed));
        group.SetColorIcon(4, QStringLiteral("ColorBk"));
        QCOMPARE(group.ColorKey(4), QString());
    }
};

QTEST_MAIN(TestToolGroup)
#include "tst_tool_group.moc"
