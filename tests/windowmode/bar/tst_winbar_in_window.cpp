// The window-mode bar and the cursor highlight inside the real main window:
// built without parent and hidden, and their signals reaching the window.

#include "mainwindow/Note_MainDialog.h"

#include "documents/PdfLibraryBinding.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "windowmode/bar/Note_WindowModeFloatingWidgetNew.h"
#include "windowmode/highlight/HighlightWidget.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

// One main window serves all the slots, so settings, checked buttons and open popups left by one
// test are still there in the next. Qt runs the slots in the order they are declared, so a new
// test should set the state it relies on.
class TestWindowModeBarInWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
    }
    void cleanupTestCase() { w.reset(); }

    void builtParentlessAndHidden()
    {
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        QVERIFY(bar);
        QVERIFY(!bar->parentWidget());
        QVERIFY(!bar->isVisible());
        QCOMPARE(bar->pos(), w->WindowMode().state().m_ptWindowModeBar);
        QCOMPARE(w->Panel(QStringLiteral("WindowModeFloatingWidgetNew")), bar);

        HighlightWidget* highlight = w->m_HighlightWidget;
        QVERIFY(highlight);
        QVERIFY(!highlight->parentWidget());
        QVERIFY(!highlight->isVisible());
        QVERIFY(highlight->windowFlags().testFlag(Qt::WindowTransparentForInput));
        QCOMPARE(w->Panel(QStringLiteral("m_HighlightWidget")), highlight);
    }

    void colourPopupReachesTheBar()
    {
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        // Colour column 2 is checked first because a colour chosen in the popup goes to the
        // checked column; otherwise m_color2_idx would not take the 12.
        bar->SetColorBtnChecked(2);
        emit w->ColorWidgetNew[5]->Signal_setColor(12);
        QCOMPARE(bar->m_color2_idx, 12);
    }

    void penButtonOpensItsPopupAgain()
    {
        Note_WindowModeFloatingWidgetNew* bar = w->WindowModeFloatingWidgetNew;
        bar->SetBtnChecked(2);
        // The lookup goes by object name, so renaming Btn_Pen in the form breaks this test.
        auto* pen = bar->findChild<QPushButton*>(QStringLiteral("Btn_Pen"));
        pen->click();
        QVERIFY(w->PenWidgetNew[5]->isVisible());
        // A drag of the bar closes its popups.
        emit bar->Signal_WidgetHideAll(QString(), 0, 5);
        QVERIFY(!w->PenWidgetNew[5]->isVisible());
    }

    void highlightPlacedAndColoured()
    {
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_size, 60);
        QCursor::setPos(400, 300);
        w->Highlight().centreOnCursor();
        // The size is cut to a whole number and d / 2 is an integer division: at a ratio of 1.25,
        // d is 75 and half of it 37, so the square starts at (363, 263).
        const int d = int(60 * w->DpiRatio());
        QCOMPARE(w->m_HighlightWidget->geometry(), QRect(400 - d / 2, 300 - d / 2, d, d));

        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_color, QStringLiteral("10/20/30"));
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_color_tran, 90);
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_pen_check, false);
        // With the pen check off, the red argument is ignored and the stored text gives 10, 20,
        // 30; with it on, the argument gives the colour. The alpha of 90 comes from the settings
        // both times.
        QCOMPARE(w->Highlight().colourFor(QColor(255, 0, 0)), QColor(10, 20, 30, 90));
        w->Settings().setHighlight(&ConfigInfo::cursor_highlight_pen_check, true);
        QCOMPARE(w->Highlight().colourFor(QColor(255, 0, 0)), QColor(255, 0, 0, 90));
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindowModeBarInWindow)
#include "tst_winbar_in_window.moc"
