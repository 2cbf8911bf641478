// Drags onto the real main window: a clip-art picture becomes a selected
// picture object centred on the drop point; files from outside are taken
// during the drag, and a picture file dropped that way is not imported.

#include "mainwindow/Note_MainDialog.h"

#include "drawing/DrawingEngine.h"
#include "drawing/DropPayload.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// One window serves all the test functions, so the page may already hold objects when a function
// starts. Each function that counts marks therefore takes the count first and compares with that.
class TestDropWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;
    // Holds cat.png, the one picture the tests drag. The folder and its contents are deleted with
    // this object.
    QTemporaryDir dir;

    // The caller owns the returned data. The tests hold it in a unique_ptr, since the drag events
    // only point to it.
    static QMimeData* listData(const QString& folder, const QString& item)
    {
        auto* data = new QMimeData;
        data->setData(DropPayload::ListFormat(), DropPayload::MakeList(folder, item));
        return data;
    }
    // Gives the data a drag from a file manager carries: local paths as file URLs. The caller owns
    // the result here too.
    static QMimeData* urlData(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& p : paths)
            urls.append(QUrl::fromLocalFile(p));
        data->setUrls(urls);
        return data;
    }
    // Accepted state and action of a drag move with this data.
    std::pair<bool, Qt::DropAction> dragOver(QMimeData* data)
    {
        // Enter and move use the same point, so only the kind of data can make their answers
        // differ between calls.
        const QPoint at(300, 300);
        QDragEnterEvent enter(at, Qt::MoveAction | Qt::LinkAction | Qt::CopyAction, data, Qt::LeftButton,
                              Qt::NoModifier);
        QApplication::sendEvent(w.get(), &enter);
        // Qt sends no moves to a widget that refused the enter, so the helper stops here as well
        // and reports IgnoreAction.
        if (!enter.isAccepted())
            return {false, Qt::IgnoreAction};
        QDragMoveEvent move(at, Qt::MoveAction | Qt::LinkAction | Qt::CopyAction, data, Qt::LeftButton,
                            Qt::NoModifier);
        QApplication::sendEvent(w.get(), &move);
        return {move.isAccepted(), move.dropAction()};
    }
    // Sends the drop alone, with no enter or move before it, so the window must work from what the
    // drop event carries. sendEvent returns after the event is handled, so the result can be
    // checked at once.
    void drop(QMimeData* data, QPoint at)
    {
        QDropEvent ev(at, Qt::MoveAction | Qt::LinkAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w.get(), &ev);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        // The size fixes the position expected later: half of 41 is 20 in whole numbers and half
        // of 30 is 15.
        QImage picture(41, 30, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QVERIFY(picture.save(dir.filePath(QStringLiteral("cat.png"))));
        w = makeTestWindow(this);
        w->resize(1280, 800);
        w->show();
        // If a check in this function fails, Qt Test runs none of the test functions, so they can
        // rely on a visible window and a saved picture.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    // The window goes here, while the picture folder still exists. Left to the destructor, the
    // folder would go first, as it is declared after the window.
    void cleanupTestCase() { w.reset(); }

    void dragShowsTheActionOfItsKind()
    {
        std::unique_ptr<QMimeData> list(listData(dir.path(), QStringLiteral("cat.png")));
        std::unique_ptr<QMimeData> files(urlData({dir.filePath(QStringLiteral("cat.png"))}));
        std::unique_ptr<QMimeData> text(new QMimeData);
        text->setText(QStringLiteral("hello"));
        QCOMPARE(dragOver(list.get()), std::make_pair(true, Qt::MoveAction));
        QCOMPARE(dragOver(files.get()), std::make_pair(true, Qt::LinkAction));
        // Only the accepted state is compared, because the helper never gets to the move event for
        // a refused drag.
        QCOMPARE(dragOver(text.get()).first, false);
    }

    void clipArtBecomesASelectedPicture()
    {
        DrawingEngine& e = w->Draw();
        const int marks = e.store.EMList[0].size();
        std::unique_ptr<QMimeData> list(listData(dir.path(), QStringLiteral("cat.png")));
        drop(list.get(), QPoint(100, 100));
        QCOMPARE(e.store.EMList[0].size(), marks + 1);
        QCOMPARE(e.store.EMList[0].last().KD, int(ekImage));
        // The drop point is the centre of the picture: 100 - 20 = 80 across and 100 - 15 = 85 down
        // give its top left corner.
        QCOMPARE(e.m_sp[0], QPoint(80, 85));
        // All ten entries must be in select mode, not only that of the pointer that made the drop.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(e.tools.state().event_kind[i], int(ekSelect));
        // The drop flag must be down again once the picture is placed, or it would still be set
        // for the next picture.
        QVERIFY(!w->Pictures().state().m_bDropImage);
        QVERIFY(w->findChild<QPushButton*>(QStringLiteral("Btn_Object"))->isChecked());
    }

    // The list data is well formed and only the file is absent, so this covers a failure after the
    // data has been read. The flag must be cleared on this path too.
    void missingClipArtLeavesNoDropPoint()
    {
        DrawingEngine& e = w->Draw();
        const int marks = e.store.EMList[0].size();
        std::unique_ptr<QMimeData> list(listData(dir.path(), QStringLiteral("gone.png")));
        drop(list.get(), QPoint(100, 100));
        QCOMPARE(e.store.EMList[0].size(), marks);
        QVERIFY(!w->Pictures().state().m_bDropImage);
    }

    // The debug overlay's labels follow the pointer: its window position and
    // the window's, then both on the screen, the window's offset counted twice.
    void coordinateLabelsFollowThePointer()
    {
        QLabel pos(w.get()), gpos(w.get());
        w->m_debug_pos_label = &pos;
        w->m_debug_gpos_label = &gpos;
        w->ClickDrawBtn(QStringLiteral("ekFree"), 0, -1);
        const QPoint p(250, 120);
        const QPoint at = w->pos();
        w->m_bDebugMode = false;
        // With debug mode off, a click must leave the labels untouched. This also shows that the
        // texts checked below come from the second click.
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, p);
        QVERIFY(pos.text().isEmpty());
        w->m_bDebugMode = true;
        QTest::mouseClick(w.get(), Qt::LeftButton, {}, p);
        // The labels are locals of this function, so debug mode is turned off before they go out
        // of scope.
        w->m_bDebugMode = false;
        // For a frameless window at (50, 30), p maps to (300, 150) and the window's own position
        // maps to (100, 60).
        const QPoint g = w->mapToGlobal(p), gw = w->mapToGlobal(at);
        QCOMPARE(pos.text(), QStringLiteral("250 - 120, %1 : %2").arg(at.x()).arg(at.y()));
        QCOMPARE(gpos.text(),
                 QStringLiteral("%1 - %2, %3 : %4").arg(g.x()).arg(g.y()).arg(gw.x()).arg(gw.y()));
    }

    // This is the same cat.png that the clip-art test turns into an object, so the different
    // outcome comes from the data format and not from the picture.
    void pictureFileFromOutsideIsNotImported()
    {
        DrawingEngine& e = w->Draw();
        const int marks = e.store.EMList[0].size();
        std::unique_ptr<QMimeData> files(urlData({dir.filePath(QStringLiteral("cat.png"))}));
        drop(files.get(), QPoint(200, 200));
        QCOMPARE(e.store.EMList[0].size(), marks);
    }
};

VISTREL_WINDOW_TEST_MAIN(TestDropWindow)

#include "tst_drop_window.moc"
