// The docked bars and the page bar inside the real main window: shown by the
// stored menu location, placed at its edges, and their tool buttons reaching
// the main window's tool openers.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_BottomToolbarWidget.h"
#include "toolbar/docked/Note_HorizontalWidget.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QtTest>

#include <memory>

using namespace DockedLayout;

class TestDockedWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    Note_HorizontalWidget* first() const { return w->HorizontalWidget; }
    Note_HorizontalWidget* second() const { return w->HorizontalWidget2; }
    static QPushButton* button(Note_HorizontalWidget* bar, Item item)
    {
        return qobject_cast<QPushButton*>(bar->Widget(item));
    }
    int r(int design) const { return int(design * w->DpiRatio()); }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->resize(1280, 800);
        QVERIFY(first() && second() && w->BottomToolbarWidget);
    }
    void cleanupTestCase() { w.reset(); }

    // Scaled up, the docked bars are built again for the window they are in
    // after every resize, and stay inside it.
    void barsRefitAtEveryResize_data()
    {
        QTest::addColumn<int>("location");
        QTest::newRow("top") << 1;
        QTest::newRow("left") << 3;
        QTest::newRow("both sides") << 6;
    }
    void barsRefitAtEveryResize()
    {
        QFETCH(int, location);
        const double screen = w->DpiRatio();
        // The tests after this one find the window as it was, also after a failure.
        auto restore = qScopeGuard([this, screen] {
            w->SetDpiRatio(screen);
            w->resize(1280, 800);
            w->OptConfig_MenuLocation(1);
        });
        w->SetDpiRatio(2.0);
        w->OptConfig_MenuLocation(location);
        for (const QSize size : {QSize(1600, 1000), QSize(900, 640), QSize(1280, 800)}) {
            w->resize(size);
            QTRY_COMPARE(w->size(), size);
            const double fit = BarRatio(2.0, size, location);
            // Its pictures are drawn again at the new size.
            const QSize icon = button(first(), Pen)->iconSize();
            QVERIFY2(qAbs(icon.width() - 40 * fit) <= 2, qPrintable(QString::number(icon.width())));
            for (BoardToolBar* bar : w->MenuBars()) {
                QCOMPARE(bar->Ratio(), fit);
                QVERIFY2(w->rect().contains(bar->geometry()), qPrintable(QStringLiteral("%1 in %2x%3")
                                                                             .arg(bar->objectName())
                                                                             .arg(size.width())
                                                                             .arg(size.height())));
            }
        }
        restore.dismiss();
        w->SetDpiRatio(screen);
        w->resize(1280, 800);
        QTRY_COMPARE(w->size(), QSize(1280, 800));
        w->OptConfig_MenuLocation(1);
        QCOMPARE(first()->Ratio(), screen);
    }

    void locationOneShowsTheTopBar()
    {
        QCOMPARE(w->Config().menu_location, 1);
        QVERIFY(first()->isVisible());
        QVERIFY(!second()->isVisible());
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        QVERIFY(!w->BottomToolbarWidget->isVisible());
        QCOMPARE(first()->parentWidget(), w.get());
        QCOMPARE(first()->GetLocation(), 0);
        QCOMPARE(first()->y(), r(5));
        QCOMPARE(first()->x(), w->width() / 2 - first()->width() / 2);
        QVERIFY(button(first(), Prev)->isVisible()); // the row carries the page group
        QVERIFY(first()->isColorBtnChecked(1));
    }

    void penButtonReachesOptNewPen()
    {
        Note_PenWidgetNew* popup = w->PenWidgetNew[0];
        QPushButton* pen = button(first(), Pen);
        // A press on the pen while another tool is on selects it.
        if (!first()->isPenBtnChecked()) {
            pen->click();
            QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));
        }
        QVERIFY(first()->isPenBtnChecked());
        QVERIFY(!popup->isVisible());
        // The checked pen pressed again opens its popup under the button.
        pen->click();
        QVERIFY(popup->isVisible());
        const QPoint p = first()->pos() + pen->pos();
        const int B = r(40), G = r(10);
        QCOMPARE(popup->pos(), QPoint(qMax(p.x() + B / 2 - popup->width() / 2, 0), p.y() + B + G));
        QVERIFY(first()->isPenBtnChecked());
        pen->click();
        QVERIFY(!popup->isVisible());

        // The eraser, then the pen: each press selects its tool on every bar.
        button(first(), Erase)->click();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekAreaEraser));
        QVERIFY(first()->isEraseBtnChecked() && second()->isEraseBtnChecked());
        QVERIFY(w->FloatingWidgetNew->isEraseBtnChecked());
        pen->click();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));
        QVERIFY(!popup->isVisible());
        QVERIFY(second()->isPenBtnChecked());
        QVERIFY(w->FloatingWidgetNew->isPenBtnChecked());
    }

    void thirdColourButton()
    {
        button(first(), Col3)->click();
        QVERIFY(first()->isColorBtnChecked(3));
        QVERIFY(second()->isColorBtnChecked(3));
        QCOMPARE(w->Draw().tools.state().m_checkedColorBtn, 2);
        button(first(), Col1)->click();
        QVERIFY(second()->isColorBtnChecked(1));
    }

    void pressOnTheBarDrawsNothing()
    {
        if (!first()->isPenBtnChecked())
            button(first(), Pen)->click();
        auto stroke = [this](QWidget* target, QPoint from) {
            w->Notes().resetUndoHistory();
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, from);
            for (int i = 1; i <= 5; ++i)
                QTest::mouseMove(target, from + QPoint(4 * i, 0));
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, from + QPoint(20, 0));
            return w->Draw().undo.canUndo();
        };
        // The same stroke on the page draws; on the bar's background it does not.
        QVERIFY(stroke(w.get(), QPoint(400, 400)));
        QVERIFY(!stroke(first()->Widget(Bar1), QPoint(2, 2)));
        QVERIFY(!stroke(first(), QPoint(first()->width() - 2, 2)));
    }

    void resizeRecentresTheBar()
    {
        w->resize(1000, 700);
        // The longest row does not fit 1000 pixels: the bar is built smaller.
        QTRY_COMPARE(first()->Ratio(), BarRatio(w->DpiRatio(), QSize(1000, 700), 1));
        QVERIFY(first()->Ratio() < w->DpiRatio());
        QCOMPARE(first()->x(), 500 - first()->width() / 2);
        QCOMPARE(first()->y(), int(5 * first()->Ratio()));
        w->resize(1280, 800);
        QTRY_COMPARE(first()->Ratio(), w->DpiRatio());
    }

    void cameraAndZoomAdjust()
    {
        // A camera found by the device refresh: the re-applied location shows
        // the preview button and the bar grows by one button.
        const int width = first()->width();
        w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, true);
        w->OptConfig_MenuLocation(1, false);
        QVERIFY(button(first(), PreviewSH)->isVisible());
        QCOMPARE(first()->width(), width + r(40));
        QCOMPARE(first()->x(), 640 - first()->width() / 2);
        w->Settings().setRecordOption(&ConfigInfo::use_preview_recScreen, false);

        // Zoomed in, a bottom bar clears the horizontal scroll bar.
        w->OptConfig_MenuLocation(2);
        w->View().setScale(2.0);
        w->MenuMoveAdjust();
        const int K = r(20);
        QCOMPARE(first()->y(), int(2 * (400 - K / 2) - (5 * w->DpiRatio() + first()->height())));
        w->View().setScale(1.0);
        w->MenuMoveAdjust();
        QCOMPARE(first()->y(), int(800 - (5 * w->DpiRatio() + first()->height())));
        w->OptConfig_MenuLocation(1);
    }

    void bothSides()
    {
        w->OptConfig_MenuLocation(6);
        QVERIFY(first()->isVisible() && second()->isVisible());
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        QCOMPARE(first()->GetLocation(), 2);
        QCOMPARE(second()->GetLocation(), 3);
        // Recording with the camera, a side bar is longer than 800 pixels:
        // both are built a little smaller to keep their ends in the window.
        const double bar = BarRatio(w->DpiRatio(), QSize(1280, 800), 6);
        QVERIFY(bar < w->DpiRatio());
        QCOMPARE(first()->Ratio(), bar);
        QCOMPARE(second()->Ratio(), bar);
        QCOMPARE(first()->x(), int(5 * bar));
        QCOMPARE(second()->x(), int(1280 - (5 * bar + second()->width())));

        Note_BottomToolbarWidget* page = w->BottomToolbarWidget;
        QVERIFY(page->isVisible());
        QVERIFY(!page->IsSimpleMode());
        QCOMPARE(page->pos(), QPoint(640 - page->width() / 2, int(800 - page->height() - 5 * w->DpiRatio())));
        // Side bars end level with the page bar.
        QCOMPARE(first()->geometry().bottom(), page->geometry().bottom());
        QCOMPARE(second()->geometry().bottom(), page->geometry().bottom());
        QVERIFY(!button(first(), Prev)->isVisible());

        // The right bar's pen: its popup opens to the left of the button.
        Note_PenWidgetNew* popup = w->PenWidgetNew[0];
        QPushButton* pen = button(second(), Pen);
        pen->click();
        QVERIFY(popup->isVisible());
        const QPoint p = second()->pos() + pen->pos();
        QVERIFY(p.x() > 640);
        QCOMPARE(popup->x(), p.x() - r(10) - popup->width());
        pen->click();
        QVERIFY(!popup->isVisible());
    }

    void floatingAndBack()
    {
        w->OptConfig_MenuLocation(5);
        QVERIFY(w->FloatingWidgetNew->isVisible());
        QVERIFY(!first()->isVisible() && !second()->isVisible());
        QVERIFY(w->BottomToolbarWidget->isVisible());
        QVERIFY(w->BottomToolbarWidget->IsSimpleMode());
        QCOMPARE(w->BottomToolbarWidget->width(), r(85));

        w->OptConfig_MenuLocation(3);
        QVERIFY(first()->isVisible() && !second()->isVisible());
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        QVERIFY(!w->BottomToolbarWidget->IsSimpleMode());
        QCOMPARE(w->BottomToolbarWidget->width(), r(255));

        // Outside 1..6 the tool bars stay; the page bar follows "above 2".
        w->OptConfig_MenuLocation(9);
        QVERIFY(first()->isVisible());
        QVERIFY(w->BottomToolbarWidget->isVisible());
        w->OptConfig_MenuLocation(2);
        QVERIFY(!w->BottomToolbarWidget->isVisible());
        QCOMPARE(first()->y(), int(800 - (5 * w->DpiRatio() + first()->height())));
        w->OptConfig_MenuLocation(1);
    }
};

int main(int argc, char** argv)
{
    // A private world with the top menu location in its settings.
    PrivateWorld world;
    const QString folder = world.filePath("config/VISTREL/Vistrel");
    QDir().mkpath(folder);
    QFile config(folder + "/Config.ini");
    if (!config.open(QIODevice::WriteOnly))
        return 2;
    config.write("[Option]\nMenuLocation=1\n");
    config.close();
    QApplication app(argc, argv);
    TestDockedWindow t;
    return QTest::qExec(&t, argc, argv);
}

#include "tst_docked_window.moc"
