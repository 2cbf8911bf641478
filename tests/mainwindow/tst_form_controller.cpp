// The main window's own flags without a window: each change is told by the
// signal of its aspect, and a change that changes nothing is not told.

#include "mainwindow/FormController.h"

#include <QSignalSpy>
#include <QtTest>

#include <functional>

// QTest columns and QFETCH carry their values through Qt's metatype system, so both std::function
// types have to be declared to it. The macro specialises a template, which is why it stands at
// file scope and not inside the class.
Q_DECLARE_METATYPE(std::function<void(FormController&)>)
Q_DECLARE_METATYPE(std::function<bool(const FormState&)>)

class TestFormController : public QObject
{
    Q_OBJECT

private slots:
    // A row holds the aspect whose signal must come, a step that makes the change, and a check on
    // the state. The check has to be false on a fresh controller, so a new row needs a value that
    // differs from the initial one.
    void eachChangeIsToldByItsAspect_data()
    {
        using Step = std::function<void(FormController&)>;
        using Check = std::function<bool(const FormState&)>;
        QTest::addColumn<QString>("aspect");
        QTest::addColumn<Step>("step");
        QTest::addColumn<Check>("check");
        // The parameter types turn the plain lambdas into Step and Check. Streamed directly, a
        // lambda would have its own type and not match its column. The order of the values is that
        // of the addColumn calls.
        auto row = [](const char* name, const char* aspect, Step step, Check check) {
            QTest::newRow(name) << QString::fromLatin1(aspect) << step << check;
        };
        row("update offer", "start", [](FormController& f) { f.offerUpdate(true); },
            [](const FormState& s) { return s.m_bUpdate; });
        row("both monitors", "start", [](FormController& f) { f.setDual(true, true); },
            [](const FormState& s) { return s.m_isdualmode && s.m_bFlag_dual; });
        row("portrait", "start", [](FormController& f) { f.setPortrait(true); },
            [](const FormState& s) { return s.m_bPortrait; });
        row("init done", "start", [](FormController& f) { f.setInitDone(true); },
            [](const FormState& s) { return s.m_bInitDone; });
        row("pdf dropped", "drop", [](FormController& f) { f.dropPdf(QStringLiteral("/tmp/a.pdf")); },
            [](const FormState& s) { return s.m_bDropPdf && s.m_strDropPdfPath == QLatin1String("/tmp/a.pdf"); });
        // The check reads the title alone, so losing the other string, Pen, would not fail this
        // row.
        row("driver window", "driver",
            [](FormController& f) { f.setDriverWindow({QStringLiteral("Pen"), QStringLiteral("Driver")}); },
            [](const FormState& s) { return s.m_hDriverWnd.title == QLatin1String("Driver"); });
        row("hidden buttons", "slides", [](FormController& f) { f.setHiddenButtonsOpen(true); },
            [](const FormState& s) { return s.m_bHiddenBtnsOpen; });
        row("page list", "slides", [](FormController& f) { f.setPageListShown(true); },
            [](const FormState& s) { return s.m_is_PLW_show; });
        row("crashed", "closing", [](FormController& f) { f.setCrashed(true); },
            [](const FormState& s) { return s.m_bCrashed; });
        row("config saved", "closing", [](FormController& f) { f.markConfigSaved(); },
            [](const FormState& s) { return s.m_bConfigSaved; });
        row("outside close", "closing", [](FormController& f) { f.setCloseFromOutside(true); },
            [](const FormState& s) { return s.m_bCloseFromOutside; });
        row("usage saved", "closing", [](FormController& f) { f.setUsageSaved(true); },
            [](const FormState& s) { return s.m_bUserLogSaveDone; });
        row("usage posting", "closing", [](FormController& f) { f.setUsagePosting(true); },
            [](const FormState& s) { return s.m_bUserLogPosting; });
        row("auto exit", "closing", [](FormController& f) { f.setAutoExit(true); },
            [](const FormState& s) { return s.m_bAutoExit; });
        row("work kept", "closing", [](FormController& f) { f.keepWorkForRecovery(); },
            [](const FormState& s) { return s.m_bKeepWorkForRecovery; });
        // The 2 is just a value the fresh state must not hold already; the test compares it and
        // gives it no meaning.
        row("after save", "closing", [](FormController& f) { f.setAfterSaveAction(2); },
            [](const FormState& s) { return s.m_nAfterSaveAction == 2; });
        // The wait flag and its outside flag are checked together, so this row and the next differ
        // in the argument alone: false must leave the outside flag down, true must raise it.
        row("close waits", "closing", [](FormController& f) { f.waitCloseForTasks(false); },
            [](const FormState& s) { return s.m_bCloseWaitsForTasks && !s.m_bCloseWaitFromOutside; });
        row("close waits from outside", "closing", [](FormController& f) { f.waitCloseForTasks(true); },
            [](const FormState& s) { return s.m_bCloseWaitsForTasks && s.m_bCloseWaitFromOutside; });
    }
    void eachChangeIsToldByItsAspect()
    {
        using Step = std::function<void(FormController&)>;
        using Check = std::function<bool(const FormState&)>;
        QFETCH(QString, aspect);
        QFETCH(Step, step);
        QFETCH(Check, check);
        FormController f;
        // A spy counts from its construction on, so all five have to exist before the first step.
        QSignalSpy start(&f, &FormController::startChanged);
        QSignalSpy drop(&f, &FormController::dropChanged);
        QSignalSpy driver(&f, &FormController::driverWindowChanged);
        QSignalSpy slides(&f, &FormController::slidesChanged);
        QSignalSpy closing(&f, &FormController::closingChanged);
        // Without this check a step that does nothing could pass the later state check on a flag
        // that was already set.
        QVERIFY(!check(f.state()));
        step(f);
        step(f); // the same again changes nothing
        QVERIFY(check(f.state()));
        const QMap<QString, int> counts{{"start", start.count()},
                                        {"drop", drop.count()},
                                        {"driver", driver.count()},
                                        {"slides", slides.count()},
                                        {"closing", closing.count()}};
        // The named aspect must have come once over both steps and the other four not at all. A
        // change told by two signals fails here, and so does a misspelt aspect, because the signal
        // that did come is then compared with 0.
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            QCOMPARE(it.value(), it.key() == aspect ? 1 : 0);
    }

    void theDroppedPdfIsOpenedOnce()
    {
        FormController f;
        f.dropPdf(QStringLiteral("/tmp/a.pdf"));
        // The spy is made after dropPdf, so the signal of the drop itself is not in the count.
        // What remains is one signal for two takes: the first clears the flag, the second finds
        // nothing to take.
        QSignalSpy drop(&f, &FormController::dropChanged);
        f.takeDroppedPdf();
        f.takeDroppedPdf();
        QVERIFY(!f.state().m_bDropPdf);
        QCOMPARE(drop.count(), 1);
    }

    // Closes that ask while one waits join it; the close after the wait is
    // from outside when any of them was.
    void aWaitingCloseTakesTheOutsideAskers()
    {
        FormController f;
        QSignalSpy closing(&f, &FormController::closingChanged);
        // The return value tells whether this call began the wait. The three calls after it join
        // the running wait and get false, whatever their argument.
        QVERIFY(f.waitCloseForTasks(false));
        QVERIFY(!f.waitCloseForTasks(false));
        QVERIFY(!f.waitCloseForTasks(true));
        QVERIFY(!f.waitCloseForTasks(true));
        // Four calls give two signals: the first starts the wait and the third raises the outside
        // flag. The second and the fourth change nothing, and the wait does not forget its outside
        // asker.
        QCOMPARE(closing.count(), 2);
        QVERIFY(f.state().m_bCloseWaitFromOutside);
        // Ending the wait clears both wait flags and passes the outside flag on to
        // m_bCloseFromOutside, all told by one signal, so the count goes from 2 to 3.
        f.endCloseWait();
        QCOMPARE(closing.count(), 3);
        QVERIFY(!f.state().m_bCloseWaitsForTasks && !f.state().m_bCloseWaitFromOutside);
        QVERIFY(f.state().m_bCloseFromOutside);
        // With no wait running there is nothing to end: no signal comes and the count stays 3.
        f.endCloseWait();
        QCOMPARE(closing.count(), 3);
        // A wait from inside alone ends in a close from inside.
        QVERIFY(f.waitCloseForTasks(false));
        // The first wait left m_bCloseFromOutside true on this same controller. It must be false
        // again after a wait from inside, so the old answer may not stick.
        f.endCloseWait();
        QVERIFY(!f.state().m_bCloseFromOutside);
    }

    // Three calls give two signals, as the repeated true is silent. The signal carries the new
    // value as its first argument, read back below as true and then false.
    void runningIsToldOnItsChange()
    {
        FormController f;
        QSignalSpy running(&f, &FormController::runningChanged);
        QVERIFY(!f.appRunning());
        f.setAppRunning(true);
        f.setAppRunning(true);
        QVERIFY(f.appRunning());
        f.setAppRunning(false);
        QCOMPARE(running.count(), 2);
        QCOMPARE(running.at(0).at(0).toBool(), true);
        QCOMPARE(running.at(1).at(0).toBool(), false);
    }
};

// The guiless main creates a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestFormController)
#include "tst_form_controller.moc"
