// Panels built on first use: the first use builds once, a use while building
// does not build again, and a connection row that reaches a panel not built
// yet runs once, when the last panel it reaches is built.

#include "mainwindow/startup/LazyPanel.h"

#include <QtTest>

namespace
{

struct Panel {
    int id;
};

// Builds its panel into a member and counts the builds.
class CountingMaker : public PanelMaker
{
public:
    CountingMaker(LazyPanel<Panel>& member, int id) : m_member(member), m_id(id) { member.setMaker(this); }
    int builds = 0;
    std::function<void()> duringBuild;

protected:
    void build() override
    {
        ++builds;
        m_panel.id = m_id;
        m_member = &m_panel;
        if (duringBuild)
            duringBuild();
    }

private:
    LazyPanel<Panel>& m_member;
    Panel m_panel{0};
    int m_id;
};

} // namespace

class TestLazyPanel : public QObject
{
    Q_OBJECT

private slots:
    void firstUseBuildsOnce()
    {
        LazyPanel<Panel> member;
        CountingMaker maker(member, 7);
        QVERIFY(!member.made());
        QCOMPARE(maker.builds, 0);
        QCOMPARE(member->id, 7);
        QCOMPARE(static_cast<Panel*>(member), member.made());
        QCOMPARE(member.get()->id, 7);
        QCOMPARE(maker.builds, 1);
        QVERIFY(maker.isMade());
    }

    void aUseWhileBuildingDoesNotBuildAgain()
    {
        LazyPanel<Panel> member;
        CountingMaker maker(member, 3);
        int seen = -1;
        maker.duringBuild = [&] { seen = member->id; };
        QCOMPARE(member->id, 3);
        QCOMPARE(seen, 3);
        QCOMPARE(maker.builds, 1);
    }

    void aMemberWithoutMakerStaysEmpty()
    {
        LazyPanel<Panel> member;
        QVERIFY(!member.get());
        Panel p{5};
        member = &p;
        QCOMPARE(member->id, 5);
    }

    // Rows: none, one and two panels not built yet; the row runs once, after
    // the last of its panels is built, and a row on built panels runs at once.
    void rowsWaitForTheirPanels_data()
    {
        QTest::addColumn<bool>("firstBuilt");
        QTest::addColumn<bool>("secondBuilt");
        QTest::newRow("both built") << true << true;
        QTest::newRow("first not built") << false << true;
        QTest::newRow("second not built") << true << false;
        QTest::newRow("neither built") << false << false;
    }
    void rowsWaitForTheirPanels()
    {
        QFETCH(bool, firstBuilt);
        QFETCH(bool, secondBuilt);
        LazyPanel<Panel> first, second;
        CountingMaker a(first, 1), b(second, 2);
        if (firstBuilt)
            first.get();
        if (secondBuilt)
            second.get();
        int runs = 0;
        int sum = 0;
        PanelMaker::runOrDefer([&] {
            sum = first->id + second->id;
            ++runs;
        });
        QCOMPARE(a.builds, firstBuilt ? 1 : 0);
        QCOMPARE(b.builds, secondBuilt ? 1 : 0);
        QCOMPARE(runs, firstBuilt && secondBuilt ? 1 : 0);
        first.get();
        QCOMPARE(runs, secondBuilt ? 1 : 0);
        second.get();
        QCOMPARE(runs, 1);
        QCOMPARE(sum, 3);
        // Built once each; later uses run nothing again.
        first.get();
        second.get();
        QCOMPARE(runs, 1);
        QCOMPARE(a.builds + b.builds, 2);
    }

    // A panel's own build, run from a put-off row, builds what it uses
    // instead of putting itself off.
    void aBuildUsesOtherPanelsAtOnce()
    {
        LazyPanel<Panel> first, second;
        CountingMaker a(first, 1), b(second, 2);
        a.duringBuild = [&] { QCOMPARE(second->id, 2); };
        int runs = 0;
        PanelMaker::runOrDefer([&] {
            (void)first->id;
            ++runs;
        });
        QCOMPARE(runs, 0);
        QCOMPARE(b.builds, 0);
        first.get();
        QCOMPARE(runs, 1);
        QCOMPARE(b.builds, 1);
    }
};

QTEST_GUILESS_MAIN(TestLazyPanel)
#include "tst_lazy_panel.moc"
