// The tool bars of the menu location in use, inside the real main window:
// which bars the window asks and drives for each location.

#include "mainwindow/Note_MainDialog.h"

#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/BarButtonTable.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QPushButton>
#include <QtTest>

#include <memory>

class TestMenuBarsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // The bars by letter: 'a' first docked, 'b' second docked, 'f' floating.
    QVector<BoardToolBar*> bars(const QString& letters) const
    {
        QVector<BoardToolBar*> list;
        for (QChar c : letters)
            list.append(c == 'a'   ? static_cast<BoardToolBar*>(w->HorizontalWidget)
                        : c == 'b' ? static_cast<BoardToolBar*>(w->HorizontalWidget2)
                                   : static_cast<BoardToolBar*>(w->FloatingWidgetNew));
        return list;
    }
    QVector<BoardToolBar*> allBars() const { return bars("abf"); }
    // Whether a bar the window asks has its pen button checked.
    bool penCheckedOnMenuBars() const
    {
        for (const BoardToolBar* bar : w->MenuBars())
            if (bar->isPenBtnChecked())
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
    }
    void cleanupTestCase() { w.reset(); }
    void cleanup() { w->Settings().setLayoutOption(&ConfigInfo::menu_location, 1); }

    // The tool buttons of a bar that show their pressed picture, by name.
    static QStringList pressedTools(BoardToolBar* bar)
    {
        const std::pair<const char*, QString> tools[] = {
            {"Btn_Pen", BarButtons::PenTypeKey(bar->GetPenType())},
            {"Btn_Erase", BarButtons::EraseTypeKey(bar->GetEraseType())},
            {"Btn_Figure", BarButtons::FigureTypeKey(bar->GetFigureType())},
            {"Btn_Select", QStringLiteral("Select")},
            {"Btn_Zoom", QStringLiteral("Zoom")}};
        QStringList pressed;
        for (const auto& t : tools) {
            auto* button = bar->findChild<QPushButton*>(QLatin1String(t.first));
            if (!button || t.second.isEmpty())
                continue;
            QPushButton shown;
            bar->SetBtnStyle(&shown, button->iconSize().width(), button->iconSize().height(), t.second,
                             BarButtons::Pressed);
            const QImage look = button->icon().pixmap(button->iconSize()).toImage();
            if (!look.isNull() && look == shown.icon().pixmap(button->iconSize()).toImage())
                pressed << QLatin1String(t.first);
        }
        return pressed;
    }

    // From the first paint, and after each tool chosen on a bar, every bar
    // shows one tool pressed: the one in use.
    void oneToolPressed()
    {
        for (BoardToolBar* bar : allBars())
            QVERIFY2(pressedTools(bar) == QStringList{"Btn_Pen"},
                     qPrintable(bar->objectName() + ": " + pressedTools(bar).join(' ')));
        const std::pair<int, const char*> choices[] = {{2, "Btn_Erase"}, {5, "Btn_Figure"}, {4, "Btn_Zoom"},
                                                       {1, "Btn_Pen"}};
        for (const auto& c : choices) {
            for (BoardToolBar* bar : allBars())
                bar->SetBtnChecked(c.first, true);
            for (BoardToolBar* bar : allBars())
                QVERIFY2(pressedTools(bar) == QStringList{QLatin1String(c.second)},
                         qPrintable(bar->objectName() + ": " + pressedTools(bar).join(' ')));
        }
    }

    void barsOfEachLocation_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<QString>("selecting"); // the bars in use and those that follow them
        QTest::newRow("top") << 1 << "a"
                             << "af";
        QTest::newRow("bottom") << 2 << "a"
                                << "af";
        QTest::newRow("left") << 3 << "a"
                              << "af";
        QTest::newRow("right") << 4 << "a"
                               << "af";
        QTest::newRow("floating") << 5 << "f"
                                  << "abf";
        QTest::newRow("both sides") << 6 << "ab"
                                    << "abf";
        QTest::newRow("none below") << 0 << ""
                                    << "";
        QTest::newRow("none above") << 7 << ""
                                    << "";
    }

    // The dispatch and its callers: a pen checked only on the bars in use
    // counts, and the select tool goes to those bars and the ones that follow
    // a select choice.
    void barsOfEachLocation()
    {
        QFETCH(int, location);
        QFETCH(QString, expected);
        QFETCH(QString, selecting);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, location);
        QCOMPARE(w->MenuBars(), bars(expected));

        for (BoardToolBar* bar : allBars())
            bar->SetBtnChecked(2, true);
        for (BoardToolBar* bar : bars(expected)) {
            QVERIFY(!penCheckedOnMenuBars());
            bar->SetBtnChecked(1, true);
            QVERIFY(penCheckedOnMenuBars());
            bar->SetBtnChecked(2, true);
        }
        for (BoardToolBar* bar : allBars())
            if (!bars(expected).contains(bar))
                bar->SetBtnChecked(1, true);
        QVERIFY(!penCheckedOnMenuBars());

        w->SelectToolOnActiveBars(true);
        for (BoardToolBar* bar : allBars())
            QCOMPARE(bar->isSelectBtnChecked(), bars(selecting).contains(bar));
    }

    // With both docked bars, a click belongs to the bar on its half of the
    // window; on the middle line to neither.
    void clickSourceWithBothSides()
    {
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 6);
        const int half = w->width() / 2;
        QCOMPARE(w->MenuBarAt(half - 1), bars("a").first());
        QCOMPARE(w->MenuBarAt(half + 1), bars("b").first());
        QCOMPARE(w->MenuBarAt(half), nullptr);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 5);
        QCOMPARE(w->MenuBarAt(0), bars("f").first());
        QCOMPARE(w->SourceBar(0), w->FloatingWidgetNew);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, 3);
        QCOMPARE(w->SourceBar(0), nullptr);
    }

    // Select or move-all chosen on one bar: the bars that did not send it
    // show it too, so none goes on showing the old tool.
    void selectToolFollowsOnTheOtherBars_data()
    {
        QTest::addColumn<int>("location");
        QTest::addColumn<int>("side"); // -1 left half, 0 the middle line, 1 right half
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("following");
        QTest::newRow("both sides, from the left") << 6 << -1 << "ekMoveAll"
                                                   << "fb";
        QTest::newRow("both sides, from the right") << 6 << 1 << "ekSelect"
                                                    << "fa";
        QTest::newRow("both sides, the middle") << 6 << 0 << "ekMoveAll"
                                                << "f";
        QTest::newRow("floating") << 5 << -1 << "ekSelect"
                                  << "ab";
        QTest::newRow("top") << 1 << 1 << "ekMoveAll"
                             << "f";
    }
    void selectToolFollowsOnTheOtherBars()
    {
        QFETCH(int, location);
        QFETCH(int, side);
        QFETCH(QString, tool);
        QFETCH(QString, following);
        w->Settings().setLayoutOption(&ConfigInfo::menu_location, location);
        for (BoardToolBar* bar : allBars())
            bar->SetBtnChecked(1, true);
        w->OptNewSelectBtn(w->width() / 2 + side * 100, tool);
        const bool moveAll = tool == QLatin1String("ekMoveAll");
        for (BoardToolBar* bar : allBars()) {
            const bool follows = bars(following).contains(bar);
            QCOMPARE(moveAll ? bar->isMoveAllBtnChecked() : bar->isSelectBtnChecked(), follows);
            QCOMPARE(bar->isPenBtnChecked(), !follows);
        }
        w->ClickDrawBtn(QStringLiteral("ekFree"));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestMenuBarsWindow)

#include "tst_menu_bars_window.moc"
