// The context bar's entries by button name and note kind, and a pasted
// picture's corner from page units into the view.

#include "pages/objects/ObjectMenuRules.h"

#include <QtTest>

using namespace ObjectMenuRules;

// Lets Entry be the type of a test column and be fetched from it. The macro has to stand at global
// scope and ahead of the first use, hence the full name.
Q_DECLARE_METATYPE(ObjectMenuRules::Entry)

class TestObjectMenuRules : public QObject
{
    Q_OBJECT

private slots:
    void entries_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("noteType");
        QTest::addColumn<Entry>("entry");
        // Only "Invert" depends on the note kind in these rows: type 3 gives the entry, types 1
        // and 2 give None.
        QTest::newRow("invert on a PDF page") << "Invert" << 3 << Entry::Invert;
        QTest::newRow("no invert on a board page") << "Invert" << 1 << Entry::None;
        QTest::newRow("no invert on a picture page") << "Invert" << 2 << Entry::None;
        QTest::newRow("grey invert on any page") << "GrayInvert" << 1 << Entry::GrayInvert;
        QTest::newRow("cut") << "Cut" << 1 << Entry::Cut;
        QTest::newRow("copy") << "Copy" << 3 << Entry::Copy;
        QTest::newRow("paste") << "Paste" << 1 << Entry::Paste;
        QTest::newRow("delete") << "Delete" << 1 << Entry::Delete;
        QTest::newRow("all") << "All" << 1 << Entry::All;
        QTest::newRow("reset") << "Reset" << 1 << Entry::Reset;
        // Matching is case-sensitive, and a name that does not match yields None.
        QTest::newRow("names are exact") << "copy" << 1 << Entry::None;
        QTest::newRow("unknown") << "Rotate" << 1 << Entry::None;
    }
    void entries()
    {
        QFETCH(QString, button);
        QFETCH(int, noteType);
        QFETCH(Entry, entry);
        QCOMPARE(EntryFor(button, noteType), entry);
    }

    // Rounded up, so that a finder given the view point lands on the picture.
    void pageToViewRoundsUp()
    {
        // The page point is multiplied by the scale, then the scroll offsets are subtracted: (100,
        // 50) at 1.5 is (150, 75), less 20 and 10 gives (130, 65). Fractions go up, never to the
        // nearest.
        const struct {
            QPoint page;
            double scale;
            int hs, vs;
            QPoint view;
        } cases[] = {
            {{100, 50}, 1.0, 0, 0, {100, 50}},
            {{100, 50}, 1.5, 20, 10, {130, 65}},
            {{101, 33}, 1.25, 0, 0, {127, 42}}, // 126.25 and 41.25 up
            {{10, 10}, 0.33, 0, 0, {4, 4}},     // 3.3 up
        };
        // QCOMPARE leaves the function at the first mismatch, so later cases are then not tried.
        for (const auto& c : cases)
            QCOMPARE(PageToView(c.page, c.scale, c.hs, c.vs), c.view);
    }
};

QTEST_GUILESS_MAIN(TestObjectMenuRules)
#include "tst_object_menu_rules.moc"
