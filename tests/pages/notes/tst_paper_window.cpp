// Ruled board pages in the real window: each kind of the page popup gives a
// page that shows its ruling, drawn from the template PDFs of the build tree;
// a kind whose template is missing is named to the user and adds no page.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace
{

bool inked(QRgb c)
{
    return qRed(c) < 215 || qGreen(c) < 215 || qBlue(c) < 215;
}

struct Line {
    int centre;
    QRgb colour; // the darkest pixel across the line, in the middle column
};

// Rows inked over at least 40 % of the page's middle eight tenths, merged
// into lines; a grid's vertical lines ink far less of a row than that.
QVector<Line> horizontalLines(const QImage& image)
{
    QVector<Line> lines;
    const int x0 = image.width() / 10;
    const int x1 = image.width() - x0;
    int start = -1;
    for (int y = 0; y <= image.height(); ++y) {
        bool line = false;
        if (y < image.height()) {
            int n = 0;
            for (int x = x0; x < x1; ++x)
                n += inked(image.pixel(x, y));
            line = n * 10 >= (x1 - x0) * 4;
        }
        if (line && start < 0)
            start = y;
        if (!line && start >= 0) {
            QRgb darkest = qRgb(255, 255, 255);
            for (int row = start; row < y; ++row) {
                const QRgb c = image.pixel(image.width() / 2, row);
                if (qGray(c) < qGray(darkest))
                    darkest = c;
            }
            lines.append({(start + y - 1) / 2, darkest});
            start = -1;
        }
    }
    return lines;
}

// Lines in groups of `size`: evenly spaced inside a group, groups further
// apart than a group's spacing. Returns the number of groups, 0 if the lines
// do not fall into such groups.
int groupsOf(const QVector<Line>& lines, int size)
{
    if (lines.size() < size || lines.size() % size != 0)
        return 0;
    for (int g = 0; g < lines.size(); g += size) {
        const int step = lines[g + 1].centre - lines[g].centre;
        if (step < 3)
            return 0;
        for (int i = 1; i < size; ++i)
            if (qAbs(lines[g + i].centre - lines[g + i - 1].centre - step) > 2)
                return 0;
        if (g + size < lines.size() && lines[g + size].centre - lines[g + size - 1].centre <= step + 2)
            return 0;
    }
    return lines.size() / size;
}

bool evenlySpaced(const QVector<Line>& lines)
{
    for (int i = 2; i < lines.size(); ++i)
        if (qAbs((lines[i].centre - lines[i - 1].centre) - (lines[1].centre - lines[0].centre)) > 2)
            return false;
    return lines.size() >= 2;
}

bool reddish(QRgb c)
{
    return qRed(c) > qGreen(c) + 60 && qRed(c) > qBlue(c) + 60;
}

} // namespace

class TestPaperWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    QImage pageOf(const QString& kind)
    {
        const int before = w->Board().state().m_note_datas.size();
        w->Board().setNoteKind(kind);
        w->OptNoteBtn(false);
        if (w->Board().state().m_note_datas.size() != before + 1)
            return QImage();
        return w->Draw().m_init_image.convertToFormat(QImage::Format_RGB32);
    }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void eachKindShowsItsRuling_data()
    {
        QTest::addColumn<QString>("kind");
        for (const char* kind : {"WhiteBoard", "MusicNote", "EnglishNote", "ManuScriptH", "GraphNote", "JNote"})
            QTest::newRow(kind) << QString::fromLatin1(kind);
    }
    void eachKindShowsItsRuling()
    {
        QFETCH(QString, kind);
        const QImage page = pageOf(kind);
        QVERIFY2(!page.isNull(), "no page was added");
        QCOMPARE(w->Board().state().m_curr_note.name, kind);
        const QVector<Line> lines = horizontalLines(page);
        if (kind == "WhiteBoard") {
            QVERIFY(lines.isEmpty());
        } else if (kind == "MusicNote") {
            // Staves of five evenly spaced dark lines.
            QVERIFY2(groupsOf(lines, 5) >= 4, qPrintable(QString::number(lines.size())));
            for (const Line& l : lines)
                QVERIFY(qGray(l.colour) < 160);
        } else if (kind == "EnglishNote") {
            // Rows of four lines, the base line (the third) red.
            QVERIFY2(groupsOf(lines, 4) >= 4, qPrintable(QString::number(lines.size())));
            for (int i = 0; i < lines.size(); ++i)
                QCOMPARE(reddish(lines[i].colour), i % 4 == 2);
        } else if (kind == "JNote") {
            // Writing rows: two lines with a (dashed) mid line between them.
            QVERIFY2(groupsOf(lines, 3) >= 4, qPrintable(QString::number(lines.size())));
        } else if (kind == "ManuScriptH") {
            // Rows of squares: a row's top and bottom line, then a narrower gap.
            QVERIFY2(lines.size() >= 8 && lines.size() % 2 == 0, qPrintable(QString::number(lines.size())));
            const int side = lines[1].centre - lines[0].centre;
            const int gap = lines[2].centre - lines[1].centre;
            QVERIFY(gap > 2 && gap < side);
            // The squares' sides: as many columns inked on the row as the row is wide.
            const int y = (lines[0].centre + lines[1].centre) / 2;
            int sides = 0;
            for (int x = 1; x < page.width(); ++x)
                sides += inked(page.pixel(x, y)) && !inked(page.pixel(x - 1, y));
            QVERIFY2(qAbs(sides - page.width() / side) <= 4, qPrintable(QString::number(sides)));
        } else if (kind == "GraphNote") {
            // A square grid over the whole page.
            QVERIFY2(lines.size() >= 40 && evenlySpaced(lines), qPrintable(QString::number(lines.size())));
        }
    }

    void missingTemplateIsNamed()
    {
        // The window's guard would close the box before it is read.
        for (QTimer* t : findChildren<QTimer*>())
            t->stop();
        QString shown;
        QTimer reader;
        connect(&reader, &QTimer::timeout, this, [&shown] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                box->done(QMessageBox::Ok);
            }
        });
        reader.start(20);
        const int before = w->Board().state().m_note_datas.size();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("paper template missing:.*NoSuchPaper\\.pdf"));
        w->OpenNotePage(1, QStringLiteral("NoSuchPaper"), QString(), false);
        QCOMPARE(w->Board().state().m_note_datas.size(), before);
        QVERIFY2(shown.contains(w->Settings().paths().m_paper_folder + "NoSuchPaper.pdf"), qPrintable(shown));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestPaperWindow)

#include "tst_paper_window.moc"
