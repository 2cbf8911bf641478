// The popups inside the real main window: built per instance at start, the
// stored tool choices restored on them, and their choices reaching the tools.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "documents/PdfLibraryBinding.h"
#include "drawing/DrawingEngine.h"
#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

// All tests share one main window, and they run in the order written. The check of the restored
// choices has to stay before choicesReachTheTools, which changes the active tool.
class TestWindowPopups : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
    }
    void cleanupTestCase() { w.reset(); }

    void builtHiddenPerInstance()
    {
        for (int i = 0; i < 6; ++i) {
            // There are six pen, colour and eraser popups but five figure popups, so the last
            // place is null for instance 5. That one gap is skipped below; a null anywhere else
            // fails the test.
            const QVector<ToolPopup*> popups = {w->PenWidgetNew[i], w->ColorWidgetNew[i],
                                                w->EraseWidgetNew[i],
                                                i < 5 ? w->FigureWidgetNew[i] : nullptr};
            for (ToolPopup* p : popups) {
                if (!p && i == 5)
                    continue;
                QVERIFY(p);
                QCOMPARE(p->parentWidget(), w.get());
                QCOMPARE(p->instanceNum(), i);
                QVERIFY(!p->isVisible());
                // The expected size follows the window's own ratio, so the test also holds on a
                // scaled screen.
                QCOMPARE(p->buttonWidth(), int(40 * w->DpiRatio()));
            }
        }
        QVERIFY(w->PenWidgetNew[5]->isWindow());
        QVERIFY(!w->PenWidgetNew[0]->isWindow());
    }

    void storedChoicesRestored()
    {
        QCOMPARE(w->Config().PenType, 1);
        QVERIFY(w->PenWidgetNew[0]->FreePenChecked());
        QCOMPARE(w->Config().FigureType, 1);
        QVERIFY(w->FigureWidgetNew[0]->LineChecked());
        QCOMPARE(w->Config().EraseType, 1);
        QVERIFY(w->EraseWidgetNew[0]->EraseAreaChecked());
        // The stored eraser type 1 selects the area eraser on instance 0, while instance 5 has the
        // object eraser checked.
        QVERIFY(w->EraseWidgetNew[5]->EraseObjectChecked());
        // The pen is restored last, so it is the tool the user starts with.
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));
    }

    void choicesReachTheTools()
    {
        // The popups are still hidden, yet their choices must reach the drawing tools. Figure,
        // eraser and pen write to the same entry, so each choice replaces the one before.
        w->FigureWidgetNew[0]->OptRect();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekRect));
        w->EraseWidgetNew[0]->OptEraseObject();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFreeEraser));
        w->PenWidgetNew[0]->OptFreePen();
        QCOMPARE(w->Draw().tools.state().event_kind[0], int(ekFree));

        // click() presses the button from code, which also works while the popup is hidden. Colour
        // 12 must arrive as pure red and colour 10 as black.
        w->ColorWidgetNew[0]->colorButton(12)->click();
        QCOMPARE(w->Draw().tools.state().m_pencolor.rgb(), QColor(255, 0, 0).rgb());
        w->ColorWidgetNew[0]->colorButton(10)->click();
        QCOMPARE(w->Draw().tools.state().m_pencolor.rgb(), QColor(0, 0, 0).rgb());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestWindowPopups)

#include "tst_window_popups.moc"
