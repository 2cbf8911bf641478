// What an erase-all of the page takes away, and the eraser kinds by name.

#include "core/records/EventKind.h"
#include "drawing/EraseAllPlan.h"
#include "drawing/EventStore.h"

#include <QtTest>

using EraseAllPlan::Target;

// Qt must know the type before it can be a column of a test table and be read back with QFETCH.
Q_DECLARE_METATYPE(QVector<EraseAllPlan::Target>)

namespace
{

// One object: its mark and, unless dataless, its data record.
struct Obj {
    // Picks the list in the store: marks go to EMList[pen] and data records to EDList[pen].
    int pen;
    int kind;
    // The objects to be erased belong to the note "n", the name the test passes to targets().
    const char* note;
    bool erased = false;
    bool dataless = false;
};

} // namespace

// The macro specialises a template of Qt's, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Obj>)

class TestEraseAllPlan : public QObject
{
    Q_OBJECT

private slots:
    // A target is the pen, the index of the mark and the index of its data record. The two indexes
    // agree until a mark has no data.
    void targets_data()
    {
        QTest::addColumn<QVector<Obj>>("objects");
        QTest::addColumn<QVector<Target>>("targets");
        QTest::newRow("empty page") << QVector<Obj>{} << QVector<Target>{};
        QTest::newRow("strokes of two pens, in pen order")
            << QVector<Obj>{{1, ekFree, "n"}, {0, ekFree, "n"}, {0, ekRect, "n"}}
            << QVector<Target>{{0, 0, 0}, {0, 1, 1}, {1, 0, 0}};
        QTest::newRow("pictures stay")
            << QVector<Obj>{{0, ekImage, "n"}, {0, ekFree, "n"}} << QVector<Target>{{0, 1, 1}};
        QTest::newRow("other notes stay")
            << QVector<Obj>{{0, ekFree, "other"}, {0, ekFree, "n"}} << QVector<Target>{{0, 1, 1}};
        QTest::newRow("erased objects stay")
            << QVector<Obj>{{0, ekFree, "n", true}, {0, ekFree, "n"}} << QVector<Target>{{0, 1, 1}};
        // The second mark is at index 1, but its record is the first one stored, hence {2, 1, 0}.
        QTest::newRow("a mark without data is skipped")
            << QVector<Obj>{{2, ekFree, "n", false, true}, {2, ekFree, "n"}} << QVector<Target>{{2, 1, 0}};
        // The highest pen index guards the upper end of the search over the pens.
        QTest::newRow("the last pen counts") << QVector<Obj>{{EventStore::kPens - 1, ekFree, "n"}}
                                             << QVector<Target>{{EventStore::kPens - 1, 0, 0}};
    }
    void targets()
    {
        QFETCH(QVector<Obj>, objects);
        QFETCH(QVector<Target>, targets);
        EventStore store;
        for (const Obj& o : objects) {
            EventMaster em;
            // Numbers start at 1 for each pen. The record gets the same number as its mark, which
            // ties the two together even when their positions in the lists differ.
            em.EI = quint16(store.EMList[o.pen].size() + 1);
            em.KD = o.kind;
            em.NoteName = QLatin1String(o.note);
            store.EMList[o.pen].append(em);
            // The mark is already stored at this point, so skipping the rest leaves a mark whose
            // number no record has.
            if (o.dataless)
                continue;
            EventDetail ed;
            ed.EI = em.EI;
            ed.BD = o.erased;
            store.EDList[o.pen].append(ed);
        }
        QCOMPARE(EraseAllPlan::targets(store, QStringLiteral("n")), targets);
    }

    // Only the object eraser gives 2. The other names in the table, the empty one included, give
    // 1.
    void eraseTypes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("type");
        QTest::newRow("object eraser") << "ekFreeEraser" << 2;
        QTest::newRow("area eraser") << "ekAreaEraser" << 1;
        QTest::newRow("erase all") << "ekEraseAll" << 1;
        QTest::newRow("empty") << "" << 1;
    }
    void eraseTypes()
    {
        QFETCH(QString, name);
        QFETCH(int, type);
        QCOMPARE(EraseAllPlan::eraseType(name), type);
    }
};

QTEST_GUILESS_MAIN(TestEraseAllPlan)
#include "tst_erase_all_plan.moc"
