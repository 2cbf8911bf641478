// The board's controller without a window: every mark of the unsaved flag is
// told, changed or not, and the state follows the last mark.

#include "pages/BoardController.h"

#include <QSignalSpy>
#include <QtTest>

class TestBoardController : public QObject
{
    Q_OBJECT

private slots:
    void startsSaved()
    {
        BoardController board;
        QVERIFY(!board.state().is_save_proj);
    }

    void everyMarkIsTold()
    {
        BoardController board;
        QSignalSpy marks(&board, &BoardController::unsavedMarked);
        const struct {
            bool changed; // markChanged, else markSaved
        } steps[] = {{true}, {true}, {false}, {false}, {true}};
        for (const auto& step : steps) {
            if (step.changed)
                board.markChanged();
            else
                board.markSaved();
            QCOMPARE(board.state().is_save_proj, step.changed);
            QCOMPARE(marks.takeFirst().at(0).toBool(), step.changed);
            QVERIFY(marks.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TestBoardController)
#include "tst_board_controller.moc"
