// The options panel as a widget: build, setters, signals, row clicks, hover.
// Runs on its own X server: row presses pass the scroll area's drag gesture.

#include "core/language/LanguageTexts.h"
#include "panels/options/Note_OptionWidget.h"
#include "toolbar/controls/Switch.h"
#include "ui_Note_OptionWidget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Config texts: "C<key>" at each key's index.
QVector<QString> configTexts()
{
    // Text "C332" sits where the panel looks up key 332, so a label that shows it proves which key
    // was read, and not just that some text was set.
    QVector<QString> t(200);
    for (int key = 300; key <= 440; ++key) {
        const int i = LanguageTexts::indexOf(LangGroup::Config, key);
        if (i >= 0 && i < t.size())
            t[i] = QStringLiteral("C%1").arg(key);
    }
    return t;
}

void sendEvent(QObject* target, QEvent::Type type)
{
    // The event carries nothing but its type, so it suits receivers that don't ask for a position.
    // sendEvent returns after delivery and leaves ownership here, so a stack object is enough.
    QEvent e(type);
    QApplication::sendEvent(target, &e);
}
} // namespace

// Drives one panel without a main window: presses go in through clicks or hand-made events, and
// signal spies and the child widgets show what came out. Qt Test runs init() and cleanup() around
// each test, so every test starts from a new panel and none may rely on another's state.
class TestOptionsWidget : public QObject
{
    Q_OBJECT

    std::unique_ptr<Note_OptionWidget> w;
    // Borrowed from the panel: init() sets it anew, and it must not be used once cleanup() has
    // destroyed w.
    Ui::Note_OptionWidget* ui = nullptr;

private slots:
    void init()
    {
        w = std::make_unique<Note_OptionWidget>();
        w->setGeometry(0, 0, 335, 800);
        // Scale 1.0 keeps the pixel numbers in the tests unscaled. The 335 x 800 size set above
        // also feeds them, as in the scroll area's 725 = 800 - 75.
        w->InitWidget(1.0, configTexts(), QStringLiteral("Sans"), 13);
        w->SetButtonImages();
        ui = w->form();
    }
    void cleanup() { w.reset(); }

    void build()
    {
        QCOMPARE(ui->label_Menu->text(), QStringLiteral("C332"));
        QCOMPARE(ui->Btn_Init->text(), QStringLiteral("C422"));
        QCOMPARE(ui->label_ClearData->text(), QStringLiteral("C410"));
        QCOMPARE(ui->comboBox->count(), 6);
        QCOMPARE(ui->comboBox->itemText(5), QStringLiteral("C424"));
        QCOMPARE(ui->comboBox->currentIndex(), 0);
        QVERIFY(!w->SwitchFM()->isEnabled());
        QCOMPARE(w->SwitchClear()->geometry(), QRect(265, 641, 60, 40));
        QCOMPARE(w->SwitchClear()->parentWidget(), ui->scrollAreaWidgetContents);
        // isHidden() asks about the widget's own flag. isVisible() would be false for every child
        // here, since the panel itself isn't shown yet.
        QVERIFY(ui->label_Cursor->isHidden() && w->SwitchDual()->isHidden() &&
                ui->label_MultiWriteData->isHidden());
        QVERIFY(ui->Btn_MenuClose->isHidden() && ui->Frame_Logo->isHidden());
        // One offscreen screen: no monitor chooser, the reset keeps its place.
        QVERIFY(ui->Btn_SelectMonitor->isHidden());
        QCOMPARE(ui->Btn_Init->geometry(), QRect(18, 859, 299, 46));
        QCOMPARE(ui->Scroll_Area->geometry(), QRect(0, 75, 335, 725));
        QCOMPARE(w->GetBtnImagePath(QStringLiteral("RightRect"), 3), QStringLiteral(":/MainMenu/RightRect3"));
        QVERIFY(!ui->Btn_Default->icon().isNull());
        QCOMPARE(ui->Btn_Default->iconSize(), QSize(40, 40));
        QVERIFY(ui->Btn_Page1->icon().isNull());
    }

    void settersEmitNothing()
    {
        QSignalSpy location(w.get(), &Note_OptionWidget::Signal_MenuLoation);
        QSignalSpy fm(w.get(), &Note_OptionWidget::Signal_CheckFM);
        QSignalSpy page(w.get(), &Note_OptionWidget::Signal_BasePage);
        // Pages count from 0, so 1 is Btn_Page2. A number with no button, such as the 7 below,
        // unchecks all three instead of leaving the old mark.
        w->SetBasePage(1);
        QVERIFY(ui->Btn_Page2->isChecked() && !ui->Btn_Page3->isChecked());
        QVERIFY(ui->Btn_Page2->styleSheet().contains(QStringLiteral("#000000 ; border: 3px solid #1996F5")));
        w->SetBasePage(7);
        QVERIFY(!ui->Btn_Page1->isChecked() && !ui->Btn_Page2->isChecked() && !ui->Btn_Page3->isChecked());
        w->SetPenTip(4);
        QVERIFY(ui->Btn_RRect->isChecked() && !ui->Btn_Default->isChecked());
        w->SetPenTip(-1);
        QVERIFY(!ui->Btn_RRect->isChecked());
        w->SetCheckFM(true);
        QVERIFY(w->SwitchFM()->isChecked());
        QCOMPARE(ui->label_FMOption->text(), QStringLiteral("C409"));
        // No event loop has run since the setter, so the thumb must already be at its on position,
        // not on its way there.
        QCOMPARE(w->SwitchFM()->thumbPosition(), 40);
        w->SetCheckCursor(false);
        QCOMPARE(ui->label_CursorData->text(), QStringLiteral("C410"));
        QCOMPARE(page.count() + fm.count(), 0);

        // The combo is the one setter that reports, and only on a change.
        w->SetMenuLocation(5);
        // Locations count from 1 and combo rows from 0: location 5 picks row 4, and the signal
        // carries 5. Setting 5 again leaves the row as it is, so nothing more is sent.
        QCOMPARE(location.count(), 1);
        QCOMPARE(location.last().at(0).toInt(), 5);
        QVERIFY(w->SwitchFM()->isEnabled());
        w->SetMenuLocation(5);
        QCOMPARE(location.count(), 1);
        // An unknown location: no item, floating move off, nothing to move to.
        w->SetMenuLocation(9);
        QCOMPARE(ui->comboBox->currentIndex(), -1);
        QVERIFY(!w->SwitchFM()->isEnabled());
        QCOMPARE(location.count(), 1);
    }

    void buttonsEmit()
    {
        QSignalSpy page(w.get(), &Note_OptionWidget::Signal_BasePage);
        QSignalSpy tip(w.get(), &Note_OptionWidget::Signal_PentipType);
        QSignalSpy init(w.get(), &Note_OptionWidget::Signal_Init);
        QSignalSpy count(w.get(), &Note_OptionWidget::Signal_FunctionLog_Count);
        QSignalSpy screen(w.get(), &Note_OptionWidget::Signal_SelectScreen);
        ui->Btn_Page3->click();
        // A second click on the checked button reports again and leaves it checked, so receivers
        // must cope with the same page twice.
        ui->Btn_Page3->click();
        QCOMPARE(page.count(), 2);
        QCOMPARE(page.last().at(0).toInt(), 2);
        QVERIFY(ui->Btn_Page3->isChecked());
        ui->Btn_LEllipse->click();
        ui->Btn_LEllipse->click();
        QCOMPARE(tip.count(), 2);
        QCOMPARE(tip.last().at(0).toInt(), 1);
        QVERIFY(ui->Btn_LEllipse->isChecked());
        ui->Btn_Init->click();
        QCOMPARE(init.count(), 1);
        // The button is hidden on a single screen, but click() needs only an enabled button. One
        // click sends two signals: the count with 9 and the screen choice.
        ui->Btn_SelectMonitor->click();
        QCOMPARE(count.count(), 1);
        QCOMPARE(count.last().at(0).toInt(), 9);
        QCOMPARE(screen.count(), 1);
    }

    void switchesEmitAndLabel()
    {
        QSignalSpy clear(w.get(), &Note_OptionWidget::Signal_CheckClear);
        QSignalSpy fix(w.get(), &Note_OptionWidget::Signal_CheckZoomPenThickFix);
        w->SwitchClear()->click();
        QCOMPARE(clear.count(), 1);
        QCOMPARE(clear.last().at(0).toBool(), true);
        QCOMPARE(ui->label_ClearData->text(), QStringLiteral("C409"));
        w->SwitchZoomPenThickFix()->click();
        w->SwitchZoomPenThickFix()->click();
        QCOMPARE(fix.count(), 2);
        QCOMPARE(fix.last().at(0).toBool(), false);
        QCOMPARE(ui->label_pen_fixData->text(), QStringLiteral("C410"));
    }

    void rowClicks()
    {
        QSignalSpy aac(w.get(), &Note_OptionWidget::Signal_CheckAAC);
        QSignalSpy fm(w.get(), &Note_OptionWidget::Signal_CheckFM);
        QSignalSpy cursor(w.get(), &Note_OptionWidget::Signal_CheckCursor);
        // Points are given in the scrolled contents and shifted by the scroll area's place: (30,
        // 530) becomes (30, 605) in the panel. That holds only while the contents are at the top.
        // The press goes straight to the panel, so the panel itself must find the row.
        auto press = [this](QPoint contentsPoint, Qt::MouseButton button = Qt::LeftButton) {
            const QPoint at = contentsPoint + ui->Scroll_Area->pos();
            QMouseEvent e(QEvent::MouseButtonPress, at, button, button, Qt::NoModifier);
            QApplication::sendEvent(w.get(), &e);
        };
        press(QPoint(30, 530)); // auto all clear title
        QCOMPARE(aac.count(), 1);
        QVERIFY(w->SwitchAAC()->isChecked());
        press(QPoint(30, 560)); // its value text
        QCOMPARE(aac.count(), 2);
        QVERIFY(!w->SwitchAAC()->isChecked());
        press(QPoint(30, 530), Qt::RightButton);
        QCOMPARE(aac.count(), 2);
        press(QPoint(30, 600)); // the note below: nothing
        press(QPoint(30, 930)); // where the hidden cursor row lies
        // aac stood at 2 already, so a sum of 2 means that neither press was counted and the
        // hidden row stayed silent.
        QCOMPARE(aac.count() + cursor.count(), 2);
        // Floating move answers only while the bar floats.
        press(QPoint(30, 420));
        QCOMPARE(fm.count(), 0);
        w->SetMenuLocation(5);
        press(QPoint(30, 420));
        QCOMPARE(fm.count(), 1);
    }

    void pressOnARowLabel()
    {
        // A real press on a title reaches the panel through the scroll area
        // (its drag gesture hands the press on; that needs a real X server).
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QSignalSpy clear(w.get(), &Note_OptionWidget::Signal_CheckClear);
        QTest::mouseClick(ui->label_Clear, Qt::LeftButton, {}, QPoint(20, 20));
        QTRY_COMPARE(clear.count(), 1);
        // Leaves time for a second delivery of the same press. It would raise the count to 2 and
        // turn the switch off again.
        QTest::qWait(300);
        QCOMPARE(clear.count(), 1);
        QVERIFY(w->SwitchClear()->isChecked());
    }

    void hideScrollsBackToTheTop()
    {
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        ui->Scroll_Area->verticalScrollBar()->setValue(100);
        // setValue() clamps to the range. Without this check, contents too short to scroll would
        // stay at 0 and the last line would prove nothing.
        QVERIFY(ui->Scroll_Area->verticalScrollBar()->value() > 0);
        w->hide();
        QCOMPARE(ui->Scroll_Area->verticalScrollBar()->value(), 0);
    }

    void hoverKeepsTheSelectedLook()
    {
        w->SetPenTip(0);
        const QImage selected = ui->Btn_Default->icon().pixmap(40, 40).toImage();
        sendEvent(ui->Btn_Default, QEvent::HoverEnter);
        QCOMPARE(ui->Btn_Default->icon().pixmap(40, 40).toImage(), selected);
        const QImage normal = ui->Btn_LRect->icon().pixmap(40, 40).toImage();
        sendEvent(ui->Btn_LRect, QEvent::HoverEnter);
        const QImage hover = ui->Btn_LRect->icon().pixmap(40, 40).toImage();
        QVERIFY(hover != normal);
        sendEvent(ui->Btn_LRect, QEvent::HoverLeave);
        QCOMPARE(ui->Btn_LRect->icon().pixmap(40, 40).toImage(), normal);
    }

    void resizeFollows()
    {
        const QRect initButton = ui->Btn_Init->geometry();
        // Qt holds back the resize event of a hidden widget until it is shown, so the children are
        // checked only after show(). The second resize puts the size back should showing the
        // window have altered it.
        w->resize(400, 600);
        QCoreApplication::sendPostedEvents();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->resize(400, 600);
        QCOMPARE(ui->Scroll_Area->geometry(), QRect(0, 75, 400, 525));
        QCOMPARE(ui->scrollAreaWidgetContents->width(), 395);
        QCOMPARE(ui->label_backColor->geometry(), QRect(0, 0, 400, 600));
        QCOMPARE(ui->Btn_Init->geometry(), initButton);
    }
};

QTEST_MAIN(TestOptionsWidget)
#include "tst_options_widget.moc"
