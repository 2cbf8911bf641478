// The page list's rows, reorder reading and thumbnail cache, without windows.

#include "pages/BoardController.h"
#include "panels/pagelist/NoteModel.h"
#include "panels/pagelist/PageListRules.h"
#include "panels/pagelist/PageThumbnails.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// Tests the page list's logic without a window: the row model with its change signals, the reading
// of a reorder text, the rectangle arithmetic and the thumbnail files. The model and the board's
// notes are two separate lists that must stay in step, so the move test feeds both the same source
// and target and expects the same order. Reorder reading turns the text that a drag leaves behind
// into just such a pair. Only the thumbnail test touches the disk, in a temporary folder.
class TestNoteModel : public QObject
{
    Q_OBJECT

    static QStringList names(const NoteModel& m)
    {
        QStringList out;
        for (int i = 0; i < m.rowCount(); ++i)
            out << m.data(m.index(i), NoteModel::NameRole).toString();
        return out;
    }

private slots:
    void rolesAndData()
    {
        NoteModel m;
        const QHash<int, QByteArray> roles = m.roleNames();
        // Qt::UserRole is 256, so the model's own roles start at 257. Numbers and names are both
        // fixed here, as data() is asked by number and a Qt Quick delegate reads by name.
        QCOMPARE(roles.value(257), QByteArray("path"));
        QCOMPARE(roles.value(258), QByteArray("name"));
        QCOMPARE(roles.value(259), QByteArray("selected"));
        QCOMPARE(roles.value(260), QByteArray("curSelected"));

        QSignalSpy inserted(&m, &QAbstractItemModel::rowsInserted);
        m.append("file:///a.jpg", "1", false);
        m.append("file:///b.jpg", "2", true);
        QCOMPARE(inserted.count(), 2);
        // rowsInserted carries parent, first and last; the second append went in at row 1. The
        // third argument of append() sets the current mark, not the selection, as 260 and 259 show
        // below.
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        QCOMPARE(m.rowCount(), 2);
        QCOMPARE(m.data(m.index(0), 257).toString(), QStringLiteral("file:///a.jpg"));
        QCOMPARE(m.data(m.index(1), 260).toBool(), true);
        QCOMPARE(m.data(m.index(1), 259).toBool(), false);
        // Rows outside the list and unknown roles give nothing.
        QVERIFY(!m.data(m.index(0), Qt::DisplayRole).isValid());
        QVERIFY(!m.data(m.index(0), 261).isValid());
        QVERIFY(!m.data(m.index(-1), 258).isValid());
        QVERIFY(!m.data(m.index(2), 258).isValid());
    }

    void changesNotifyOneRow()
    {
        NoteModel m;
        for (int i = 1; i <= 3; ++i)
            m.append(QString(), QString::number(i), false);
        QSignalSpy changed(&m, &QAbstractItemModel::dataChanged);
        m.setSelected(1, true);
        m.setCurSelected(2, true);
        m.setName(0, "9");
        m.setSelected(7, true); // no such row
        QCOMPARE(changed.count(), 3);
        for (int i = 0; i < 3; ++i) {
            const QModelIndex a = changed.at(i).at(0).value<QModelIndex>();
            const QModelIndex b = changed.at(i).at(1).value<QModelIndex>();
            QCOMPARE(a, b);
            // An empty role list tells Qt's views that any role of the row may have changed.
            QVERIFY(changed.at(i).at(2).value<QVector<int>>().isEmpty());
        }
        QVERIFY(m.item(1)->selected);
        QVERIFY(m.item(2)->curSelected);
        QCOMPARE(m.rowOfName("9"), 0);
        QCOMPARE(m.rowOfName("4"), -1);
    }

    void moveAndRemoveRows_data()
    {
        QTest::addColumn<int>("src");
        QTest::addColumn<int>("dst");
        QTest::addColumn<QStringList>("after");
        // dst is the row where the item ends up. Qt's beginMoveRows() counts differently: for 1 to
        // 3 it wants 4, the row to insert before.
        QTest::newRow("forward") << 1 << 3 << QStringList{"1", "3", "4", "2", "5"};
        QTest::newRow("backward") << 3 << 1 << QStringList{"1", "4", "2", "3", "5"};
        QTest::newRow("to the end") << 0 << 4 << QStringList{"2", "3", "4", "5", "1"};
        QTest::newRow("same place") << 2 << 2 << QStringList{"1", "2", "3", "4", "5"};
        QTest::newRow("outside") << 2 << 5 << QStringList{"1", "2", "3", "4", "5"};
    }
    void moveAndRemoveRows()
    {
        QFETCH(int, src);
        QFETCH(int, dst);
        QFETCH(QStringList, after);
        NoteModel m;
        BoardController board;
        for (int i = 1; i <= 5; ++i) {
            m.append(QString(), QString::number(i), false);
            NoteInfo note;
            note.create_data = QString::number(i);
            board.appendNote(note);
        }
        QSignalSpy moved(&m, &QAbstractItemModel::rowsMoved);
        const bool ok = m.moveRowTo(src, dst);
        // Only a real move returns true and sends rowsMoved; the board, called below for the
        // refused rows too, must then also stay unchanged.
        QCOMPARE(ok, src != dst && dst < 5);
        QCOMPARE(moved.count(), ok ? 1 : 0);
        QCOMPARE(names(m), after);
        // The board's notes move the same way.
        board.moveNote(src, dst);
        QStringList keys;
        for (const NoteInfo& n : board.state().m_note_datas)
            keys << n.create_data;
        QCOMPARE(keys, after);

        QSignalSpy removed(&m, &QAbstractItemModel::rowsRemoved);
        QVERIFY(m.removeRowAt(0));
        QVERIFY(!m.removeRowAt(4));
        QCOMPARE(removed.count(), 1);
        QCOMPARE(m.rowCount(), 4);
        m.clear();
        QCOMPARE(m.rowCount(), 0);
    }

    void readOrder_data()
    {
        QTest::addColumn<QString>("order");
        QTest::addColumn<int>("srcIndex");
        QTest::addColumn<int>("count");
        // srcIndex is the dragged row before the move and count the number of pages. found says
        // that the text is a usable order other than the old one; src and dst stay -1 unless one
        // move from srcIndex explains it.
        QTest::addColumn<bool>("found");
        QTest::addColumn<int>("src");
        QTest::addColumn<int>("dst");
        // page 2 dragged behind page 4: first reading
        QTest::newRow("2 behind 4") << "1,3,4,2,5," << 1 << 5 << true << 1 << 3;
        // page 4 dragged in front of page 2: second reading
        QTest::newRow("4 before 2") << "1,4,2,3,5," << 3 << 5 << true << 3 << 1;
        QTest::newRow("first to last") << "2,3,1," << 0 << 3 << true << 0 << 2;
        QTest::newRow("last to first") << "3,1,2," << 2 << 3 << true << 2 << 0;
        QTest::newRow("in order") << "1,2,3," << 0 << 3 << false << -1 << -1;
        QTest::newRow("wrong count") << "2,1," << 0 << 3 << false << -1 << -1;
        QTest::newRow("empty") << "" << 0 << 0 << false << -1 << -1;
        // Out of order, but not one move starting at the dragged row.
        QTest::newRow("other source") << "1,3,4,2,5," << 2 << 5 << true << -1 << -1;
        // This row and the one above count as found without a move. Above, row 2 held page 3:
        // taking 3 out leaves 1, 4, 2, 5, still out of order. Here 2, 1, 4, 3 needs two moves.
        QTest::newRow("two moves") << "2,1,4,3," << 0 << 4 << true << -1 << -1;
        QTest::newRow("no number") << "1,x,3," << 1 << 3 << false << -1 << -1;
    }
    void readOrder()
    {
        QFETCH(QString, order);
        QFETCH(int, srcIndex);
        QFETCH(int, count);
        QFETCH(bool, found);
        QFETCH(int, src);
        QFETCH(int, dst);
        const pagelist::OrderMove r = pagelist::readOrder(order, srcIndex, count);
        QCOMPARE(r.found, found);
        QCOMPARE(r.moved, src >= 0);
        QCOMPARE(r.src, src);
        QCOMPARE(r.dst, dst);
    }

    void openedOverTheWindowsMiddle_data()
    {
        QTest::addColumn<double>("dpi");
        QTest::addColumn<QRect>("window");
        QTest::addColumn<int>("height");
        QTest::addColumn<QRect>("opened");
        // The margin is 25 times the scale on each side. For y the middle row counts from 0: (0 +
        // 1079) / 2 = 539, less 361 / 2 = 180, gives 359.
        QTest::newRow("100 %, at the origin") << 1.0 << QRect(0, 0, 1920, 1080) << 361 << QRect(25, 359, 1870, 361);
        QTest::newRow("200 %, on a second screen")
            << 2.0 << QRect(1920, 0, 3840, 2160) << 722 << QRect(1970, 718, 3740, 722);
        QTest::newRow("150 %: margins rounded down, width from the exact margins")
            << 1.5 << QRect(0, 0, 1001, 700) << 500 << QRect(37, 99, 926, 500);
        // The top may lie above the window: the middle row 249 less 200 gives 49, while the window
        // starts at 100.
        QTest::newRow("a list taller than the window") << 1.0 << QRect(0, 100, 800, 300) << 400
                                                        << QRect(25, 49, 750, 400);
    }

    void openedOverTheWindowsMiddle()
    {
        QFETCH(double, dpi);
        QFETCH(QRect, window);
        QFETCH(int, height);
        QFETCH(QRect, opened);
        QCOMPARE(pagelist::openedRect(dpi, window, height), opened);
    }

    void sizesAndPlaces()
    {
        // The longer side of the page becomes 420 times the scale and the other follows: 420 *
        // 1080 / 1920 = 236.25 gives 236, and 630 * 768 / 1024 = 472.5 gives 473.
        QCOMPARE(pagelist::thumbSize(1.0, 1920, 1080), QSize(420, 236));
        QCOMPARE(pagelist::thumbSize(1.0, 1080, 1920), QSize(236, 420));
        QCOMPARE(pagelist::thumbSize(1.5, 1024, 768), QSize(630, 473));
        QCOMPARE(pagelist::windowRect(1.0, 1920, QSize(420, 236)), QRect(0, 0, 1900, 361));
        const pagelist::ControlsX x = pagelist::controlsX(1.0, 1900);
        QCOMPARE(x.selectCount, 785);
        QCOMPARE(x.selectMode, 852);
        QCOMPARE(x.remove, 919);
        QCOMPARE(x.cancel, 986);
        QCOMPARE(pagelist::controlRect(1.0, 919), QRect(919, 14, 62, 32));
        QCOMPARE(pagelist::backRect(1.0, QSize(1900, 361)), QRect(0, 60, 1900, 301));
        // Three thumbnails fit and are centred; twenty fill the width.
        QCOMPARE(pagelist::listRect(1.0, QSize(1900, 361), 3, 420), QRect(304, 60, 1292, 291));
        QCOMPARE(pagelist::listRect(1.0, QSize(1900, 361), 20, 420), QRect(0, 60, 1900, 291));
        // At every scale the list less its two margins holds its thumbnails.
        for (double dpi : {1.0, 1.1, 1.25, 4.0 / 3, 1.5, 1.75, 2.0, 2.25})
            for (int n : {1, 2, 5}) {
                const int thumb = int(160 * dpi);
                const QRect r = pagelist::listRect(dpi, QSize(4000, 800), n, thumb);
                // Fractional scales are where rounding could lose a pixel. Were the list narrower
                // than its thumbnails and gaps, the row would no longer fit.
                QVERIFY(r.width() - 2 * 8 * dpi >= n * thumb + (n - 1) * 8 * dpi);
            }
    }

    void thumbnailsCacheAndStaleness()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString page = dir.filePath("p1.jpg");
        QImage image(800, 450, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(page));
        // The folder isn't there yet: fill() has to make it. The file names are joined straight to
        // this text, hence the slash at its end.
        const QString cache = dir.path() + "/TempNoteList/";
        QVector<pagethumbs::Job> jobs{{"k1", page}, {"k2", dir.filePath("missing.jpg")}};

        QStringList urls, labels;
        QList<bool> current;
        pagethumbs::fill(jobs, cache, QSize(160, 160), 1, [&](const QString& u, const QString& l, bool c) {
            urls << u;
            labels << l;
            current << c;
        });
        QCOMPARE(labels, (QStringList{"1", "2"}));
        QCOMPARE(current, (QList<bool>{false, true}));
        QCOMPARE(urls.at(0), "file:///" + (cache + "k1.jpg").mid(1));
        // A page that cannot be read still gets its row, but no file.
        QVERIFY(!QFile::exists(cache + "k2.jpg"));
        QImage thumb(cache + "k1.jpg");
        QCOMPARE(thumb.size(), QSize(160, 90));

        // Reopening reuses the file; a page saved again gets a new one.
        const QDateTime made = QFileInfo(cache + "k1.jpg").lastModified();
        // Asks for 80 x 80 and still finds 160 x 90, which shows that the file was reused and not
        // made again.
        QVERIFY(pagethumbs::ensureThumb(page, cache + "k1.jpg", QSize(80, 80)));
        QCOMPARE(QImage(cache + "k1.jpg").size(), QSize(160, 90));
        QFile f(page);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Five seconds past the thumbnail's own time make the page plainly newer, even on a file
        // system with coarse time stamps.
        QVERIFY(f.setFileTime(made.addSecs(5), QFileDevice::FileModificationTime));
        f.close();
        QVERIFY(pagethumbs::ensureThumb(page, cache + "k1.jpg", QSize(80, 80)));
        QCOMPARE(QImage(cache + "k1.jpg").size(), QSize(80, 45));
        QCOMPARE(pagethumbs::thumbUrl("C:\\work\\a.jpg"), QStringLiteral("file:///C:/work/a.jpg"));
    }
};

QTEST_GUILESS_MAIN(TestNoteModel)
#include "tst_note_model.moc"
