// The clip-art browser and the animated page list in the real main window:
// the form's buttons open them, and a chosen picture goes onto the page or
// becomes the page's background.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/records/NoteInfo.h"
#include "drawing/DrawingEngine.h"
#include "panels/clipart/clipart.h"
#include "panels/pagelistani/PageListAniWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "ui_Note_MainDialog.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>

// One window serves the slots that need it, and they run in declaration order: the picture
// inserted by one slot is still on the page when the next turns a picture into the background. The
// folder tests build their own browser instead, so they leave the window's browser alone.
class TestClipartWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Members are destroyed in reverse order, which would remove this folder before the window;
    // cleanupTestCase therefore resets the window first.
    QTemporaryDir dir;

    // Finds a button by its exact visible text, so a changed or translated caption yields null;
    // callers check the result before they click.
    QPushButton* browserButton(const QString& text) const
    {
        for (QPushButton* b : w->m_clipart->findChildren<QPushButton*>())
            if (b->text() == text)
                return b;
        return nullptr;
    }
    // Opens the browser from the form and chooses the one picture.
    void choosePicture()
    {
        // The button toggles, so the browser must be hidden on entry, otherwise this click would
        // close it. On return the picture in row 0 is the current one, ready for Insert or
        // Background.
        w->ui->Btn_ClipArt->click();
        QVERIFY(w->m_clipart->isVisible());
        ClipartList* list = w->m_clipart->pictureList();
        QCOMPARE(list->count(), 1);
        list->setCurrentRow(0);
    }
    int pictures() const
    {
        int n = 0;
        // The event list is filtered by NoteName so that pictures belonging to other pages are not
        // counted; the conditional applies to the whole && expression, adding 1 for a match.
        for (const EventMaster& em : w->Draw().store.EMList[0])
            n += em.NoteName == w->Board().state().m_curr_note.create_data && em.KD == ekImage ? 1 : 0;
        return n;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Shapes")));
        // One flat colour lets the background test recognise the picture from a single pixel, and
        // PNG keeps that colour exact.
        QImage red(160, 100, QImage::Format_RGB32);
        red.fill(Qt::red);
        QVERIFY(red.save(dir.filePath(QStringLiteral("Shapes/red.png"))));
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        // Points the browser at the folder holding just the red picture; choosePicture relies on
        // finding exactly one entry there.
        w->m_clipart->InitWidget(1.0, w->width() / 2, w->height() / 2,
                                 dir.filePath(QStringLiteral("Shapes")));
    }
    void cleanupTestCase()
    {
        // The background slot ends with is_save_proj set, so the board is marked saved before the
        // window is destroyed.
        w->Board().markSaved();
        w.reset();
    }

    void formButtonTogglesTheBrowser()
    {
        QVERIFY(w->m_clipart->isHidden());
        w->ui->Btn_ClipArt->click();
        QVERIFY(w->m_clipart->isVisible());
        w->ui->Btn_ClipArt->click();
        QVERIFY(w->m_clipart->isHidden());
    }

    void insertPutsThePictureOnThePage()
    {
        // Compared as a difference, so pictures already on the page do not matter.
        const int before = pictures();
        choosePicture();
        QPushButton* insert = browserButton(QStringLiteral("Insert"));
        QVERIFY(insert);
        insert->click();
        QCOMPARE(pictures(), before + 1);
        QVERIFY(w->m_clipart->isHidden());
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekSelect));
    }

    void backgroundBecomesThePage()
    {
        // Taken before the change because the list is not empty by now: it holds at least the
        // picture inserted by the slot before.
        const int objects = w->Draw().store.EMList[0].size();
        choosePicture();
        QPushButton* background = browserButton(QStringLiteral("Background"));
        QVERIFY(background);
        background->click();
        QVERIFY(w->m_clipart->isHidden());
        const NoteInfo& note = w->Board().state().m_note_datas[w->Board().state().m_note_idx];
        QCOMPARE(note.type, int(ntPicture));
        QVERIFY(QFileInfo::exists(note.path));
        // The note must point to a copy under m_temp_folder, not to the picture in the test's own
        // folder. The current note's record is separate from the list entry, so its path is
        // checked too.
        QVERIFY(note.path.startsWith(w->m_temp_folder));
        QCOMPARE(w->Board().state().m_curr_note.path, note.path);
        // The page shows the picture; what was drawn on it stays.
        const QImage& base = w->Draw().m_init_image;
        QCOMPARE(base.pixelColor(base.width() / 2, base.height() / 2), QColor(Qt::red));
        QCOMPARE(w->Draw().store.EMList[0].size(), objects);
        QVERIFY(w->Board().state().is_save_proj);
    }

    // A set sorted into folders opens on the first that holds pictures, not
    // on its empty top folder; a tree without pictures opens on its top.
    void browserOpensWherePicturesAre_data()
    {
        QTest::addColumn<QStringList>("folders");
        QTest::addColumn<QString>("pictureIn");
        // This is the text of the selected tree item, the folder's own name and not its path:
        // "School/Maths" is expected as "Maths", and the top folder as "set".
        QTest::addColumn<QString>("opensOn");
        QTest::newRow("second folder") << QStringList{"Animals", "Shapes"} << "Shapes" << "Shapes";
        QTest::newRow("nested") << QStringList{"School", "School/Maths"} << "School/Maths" << "Maths";
        QTest::newRow("top folder") << QStringList{"Shapes"} << "" << "set";
        QTest::newRow("none") << QStringList{"Shapes"} << "-" << "set";
    }
    void browserOpensWherePicturesAre()
    {
        QFETCH(QStringList, folders);
        QFETCH(QString, pictureIn);
        QFETCH(QString, opensOn);
        QTemporaryDir sets;
        const QString root = sets.filePath(QStringLiteral("set"));
        for (const QString& f : folders)
            QVERIFY(QDir(root).mkpath(f));
        QImage blue(40, 30, QImage::Format_RGB32);
        blue.fill(Qt::blue);
        // A "-" in the row means that no picture is written, and the list is then expected to be
        // empty.
        if (pictureIn != QLatin1String("-"))
            QVERIFY(blue.save(root + QLatin1Char('/') + pictureIn + QStringLiteral("/blue.png")));
        clipart browser;
        browser.InitWidget(1.0, 400, 300, root);
        const auto* tree = browser.findChild<QTreeWidget*>();
        QVERIFY(tree && tree->currentItem());
        QCOMPARE(tree->currentItem()->text(0), opensOn);
        QCOMPARE(browser.pictureList()->count(), pictureIn == QLatin1String("-") ? 0 : 1);
    }

    // At 200 % the pictures are shown twice as large, as the browser is.
    void picturesGrowWithTheScale()
    {
        clipart browser;
        for (const double r : {1.0, 2.0}) {
            // The same browser is set up twice, so the second call must replace the first sizes:
            // 600 wide with icons of 64, then 1200 with icons of 128.
            browser.InitWidget(r, 400, 300, dir.path());
            QCOMPARE(browser.width(), int(600 * r));
            QCOMPARE(browser.pictureList()->iconSize(), QSize(int(64 * r), int(64 * r)));
        }
    }

    void pageListButtonSlidesTheListIn()
    {
        PageListAniWidget* list = w->m_PageListAniWidget;
        QVERIFY(list->isHidden());
        w->ui->Btn_PageList->click();
        QVERIFY(w->Form().state().m_is_PLW_show);
        QVERIFY(list->isVisible());
        QTRY_COMPARE(list->itemCount(), w->Board().state().m_note_datas.size());
        // The list is visible before its slide has ended, so its geometry has to be waited for.
        // The second click comes after that, and closing is likewise waited for before the flag is
        // read.
        QTRY_COMPARE(list->geometry(), list->m_show_rt);
        w->ui->Btn_PageList->click();
        QTRY_VERIFY(list->isHidden());
        QVERIFY(!w->Form().state().m_is_PLW_show);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestClipartWindow)

#include "tst_clipart_window.moc"
