// The options panel inside the real main window: built hidden with the stored
// settings, opened by the hub, and its choices land in the settings record.

#include "mainwindow/Note_MainDialog.h"

#include "panels/config/Note_ConfigWidget.h"
#include "panels/menu/Note_MenuWidget.h"
#include "panels/options/Note_OptionWidget.h"
#include "tests/common/PrivateWorld.h"
#include "tests/common/TestWindow.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

// Clicks the panel's controls and emits its and the hub's signals inside a real main window, then
// reads the outcome from the window's settings record and from which bars and panels are visible.
// One window, made before the first test, serves all of them, and the settings carry over. The
// tests therefore depend on their order: the reset test starts from the location 5 that the test
// before it chose.
class TestOptionsWindow : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_MainDialog> w;

    // The name must match the child's object name; a miss gives null, which the callers use at
    // once.
    QPushButton* button(const char* name) const { return w->OptionWidget->findChild<QPushButton*>(name); }
    QComboBox* combo() const { return w->OptionWidget->findChild<QComboBox*>(QStringLiteral("comboBox")); }

private slots:
    void initTestCase()
    {
        w = makeTestWindow(this);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    }
    void cleanupTestCase() { w.reset(); }

    void builtHiddenWithTheSettings()
    {
        Note_OptionWidget* o = w->OptionWidget;
        QVERIFY(o);
        QCOMPARE(o->parentWidget(), w.get());
        QVERIFY(o->isHidden());
        QCOMPARE(w->Panel(QStringLiteral("OptionWidget")), static_cast<QWidget*>(o));
        // The scaled width is cut to whole pixels: at a ratio of 1.25, 335 gives 418.
        QCOMPARE(o->width(), int(335 * w->DpiRatio()));
        QCOMPARE(button("Btn_Page3")->isChecked(), w->Config().BasePage == 2);
        QCOMPARE(combo()->currentIndex(), w->Config().menu_location - 1);
        QCOMPARE(o->SwitchCursor()->isChecked(), w->Config().cursor);
        QCOMPARE(o->SwitchMultiWrite()->isChecked(), w->Config().UseMultiWrite);
    }

    void hubOpensAndBackCloses()
    {
        Note_OptionWidget* o = w->OptionWidget;
        emit w->ConfigWidget->Signal_Option();
        QTRY_VERIFY(o->isVisible());
        // Each width counts one pixel short: panels 200 and 300 wide would put this one at 199 +
        // 299 = 498.
        QTRY_COMPARE(o->x(), (w->MenuWidget->width() - 1) + (w->ConfigWidget->width() - 1));
        emit o->Signal_Menu();
        QTRY_VERIFY(!o->isVisible());
    }

    void choicesReachTheSettings()
    {
        Note_OptionWidget* o = w->OptionWidget;
        button("Btn_Page1")->click();
        QCOMPARE(w->Config().BasePage, 0);
        button("Btn_LRect")->click();
        QCOMPARE(w->Config().PentipType, 3);
        o->SwitchClear()->click();
        // Compared with the switch and not with a fixed value, since the stored setting decides
        // whether this click turns it on or off.
        QCOMPARE(w->Config().erase, o->SwitchClear()->isChecked());
        o->SwitchAAC()->click();
        QCOMPARE(w->Config().AutoAllClear, o->SwitchAAC()->isChecked());
        o->SwitchZoomPenThickFix()->click();
        QCOMPARE(w->Config().ZoomPenThickFix, o->SwitchZoomPenThickFix()->isChecked());
        // Row 4 is location 5, where the bar floats. The choice must come before the SwitchFM
        // click below, as that switch answers only while the bar floats.
        combo()->setCurrentIndex(4);
        QCOMPARE(w->Config().menu_location, 5);
        QVERIFY(w->FloatingWidgetNew->isVisible());
        o->SwitchFM()->click();
        QVERIFY(w->Config().floating_move);
    }

    void resetWhileShown()
    {
        Note_OptionWidget* o = w->OptionWidget;
        // Hidden: the reset does nothing.
        button("Btn_Init")->click();
        QCOMPARE(w->Config().menu_location, 5);

        // Saved before the reset, which puts back the other settings checked below but must leave
        // the language alone.
        const int language = w->Config().language;
        w->OptOptionWidget();
        QTRY_VERIFY(o->isVisible());
        button("Btn_Init")->click();
        QCOMPARE(w->Config().BasePage, 2);
        QCOMPARE(w->Config().PentipType, 0);
        QCOMPARE(w->Config().menu_location, 1);
        // The bars move back to the top at once.
        QVERIFY(!w->FloatingWidgetNew->isVisible());
        QVERIFY(w->HorizontalWidget->isVisible());
        QCOMPARE(w->Config().language, language);
        QVERIFY(!w->Config().erase && !w->Config().AutoAllClear && !w->Config().floating_move);
        QVERIFY(button("Btn_Page3")->isChecked());
        QVERIFY(button("Btn_Default")->isChecked());
        QCOMPARE(combo()->currentIndex(), 0);
        QVERIFY(!o->SwitchFM()->isChecked() && !o->SwitchFM()->isEnabled());
        QVERIFY(!o->SwitchClear()->isChecked());
        w->OptOptionWidget_Hide();
        QVERIFY(!o->isVisible());
    }
};

VISTREL_WINDOW_TEST_MAIN(TestOptionsWindow)
#include "tst_options_window.moc"
