// The switch and the number picker as widgets, on the offscreen platform.

#include "toolbar/controls/Note_NumberPickerWidget.h"
#include "toolbar/controls/Switch.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// The track colours at the two ends of the slide; they can be compared exactly only when no
// animation is running.
const QColor kTrackOn(QStringLiteral("#219fff"));
const QColor kTrackOff(QStringLiteral("#9a9a9a"));

// Runs the switch's animations to their end.
void settle(const Switch& s)
{
    // This keeps the event loop running, which the animation needs to advance. On a timeout the
    // macro returns from this helper only, so the calling test goes on to its next check.
    QTRY_VERIFY_WITH_TIMEOUT(!s.animating(), 2000);
}

// A move with the left button held, as a drag sends it.
void drag(QWidget* w, int x, int y)
{
    // A move event names no button as its cause; the held button is in the second button argument.
    // sendEvent delivers at once, so the picker has handled the move when this returns.
    QMouseEvent move(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}
} // namespace

// Drives the real widgets through setters, mouse and key events, then reads back their state,
// signals and painted pixels. Each slot builds its own widgets, so nothing is shared between them.
// Slots that follow the switch's slide to its end show the widget first, because a hidden switch
// stops at the first step. Picker slots call InitWidget and SetRange before they set the value
// they work with, since a value outside the current range is refused.
class TestControlsWidgets : public QObject
{
    Q_OBJECT

private slots:
    void switchStartsOffAndSizes()
    {
        QWidget host;
        // The host owns the switch and deletes it when the slot ends.
        Switch& s = *new Switch(&host);
        QCOMPARE(s.objectName(), QStringLiteral("Switch"));
        QVERIFY(s.isCheckable());
        QCOMPARE(s.sizeHint(), QSize(48, 40));
        s.setDpiRatio(1.5);
        QCOMPARE(s.sizeHint(), QSize(72, 60));
        QCOMPARE(s.thumbPosition(), 0);
        QCOMPARE(s.trackColor(), kTrackOff);
        s.resize(60, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(!s.shadow().isNull());
        // The shadow follows the ratio set above: 2 * 12.5 * 1.5 = 37.5, cut to 37.
        QCOMPARE(s.shadow().width(), int(2 * 12.5 * 1.5));
    }

    void switchAnimatesToTheCheckedLook()
    {
        QWidget host;
        auto* s = new Switch(&host);
        s->resize(60, 40);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy states(s, &Switch::stateChanged);
        s->setChecked(true);
        QCOMPARE(states.count(), 1);
        // The signal carries a Qt::CheckState number: 2 for checked, 0 for unchecked.
        QCOMPARE(states.last().at(0).toInt(), 2);
        QVERIFY(s->animating());
        settle(*s);
        QCOMPARE(s->thumbPosition(), 40);
        QCOMPARE(s->trackColor(), kTrackOn);
        // Setting the same state again announces it again and restarts the slide.
        s->setChecked(true);
        QCOMPARE(states.count(), 2);
        QVERIFY(s->animating());
        // Waits for the repeated slide to finish, so that the click below starts from a switch at
        // rest.
        settle(*s);
        QTest::mouseClick(s, Qt::LeftButton);
        QVERIFY(!s->isChecked());
        QCOMPARE(states.last().at(0).toInt(), 0);
        settle(*s);
        QCOMPARE(s->thumbPosition(), 0);
        QCOMPARE(s->trackColor(), kTrackOff);
    }

    void switchInitStateShowsAtOnce()
    {
        Switch s;
        QSignalSpy states(&s, &Switch::stateChanged);
        s.initState(true);
        // initState changes the look alone: the thumb and colour are those of a checked switch,
        // but isChecked() stays false and no signal is sent.
        QVERIFY(!s.isChecked());
        QVERIFY(!s.animating());
        QCOMPARE(s.thumbPosition(), 40);
        QCOMPARE(s.trackColor(), kTrackOn);
        QCOMPARE(states.count(), 0);
    }

    void hiddenSwitchStopsAtFirstStep()
    {
        Switch s;
        s.setChecked(true);
        // Not shown: the first step is not taken, so the slide ends there.
        QTRY_VERIFY_WITH_TIMEOUT(!s.animating(), 500);
        QVERIFY(s.thumbPosition() < 40);
        s.initState(true);
        QCOMPARE(s.thumbPosition(), 40);
    }

    void disabledSwitchPaints()
    {
        Switch s;
        s.resize(60, 40);
        // The slide has only just begun and no event loop runs before the render, so the thumb can
        // be at the on end only if painting takes its place from the checked state.
        s.setChecked(true);
        s.setEnabled(false);
        s.setText(QStringLiteral("x"));
        QImage img(s.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it is filled before the widget paints over it.
        img.fill(Qt::white);
        s.render(&img);
        // The thumb stands at the on end in the disabled colour.
        const QColor thumb = img.pixelColor(30, 20);
        QCOMPARE(thumb, QColor(QStringLiteral("#bdbdbd")));
        QVERIFY(img.pixelColor(10, 20) != thumb);
    }

    void pickerSetters()
    {
        Note_NumberPickerWidget p;
        QCOMPARE(p.size(), QSize(76, 171));
        QCOMPARE(p.windowTitle(), QStringLiteral("Form"));
        p.InitWidget(QStringLiteral("Sans"), 12);
        // value(2) yields an empty rectangle if there are no rows, so the comparison fails without
        // an out of range access.
        QCOMPARE(p.DrawnRows().value(2), QRect(0, 73, 76, 24));
        p.SetValue(5);
        // 5 is refused because no range that holds it has been set yet; the value stays at 1.
        QCOMPARE(p.Value(), 1);
        p.SetRange(1, 10);
        p.SetValue(5);
        QCOMPARE(p.Value(), 5);
        // A number above the maximum is ignored, not clamped to 10.
        p.SetValue(11);
        QCOMPARE(p.Value(), 5);
        // The range does not move the value.
        p.SetRange(7, 10);
        QCOMPARE(p.Value(), 5);
    }

    void pickerDrag()
    {
        Note_NumberPickerWidget p;
        p.InitWidget(QStringLiteral("Sans"), 12);
        p.SetRange(1, 10);
        p.SetValue(3);
        QSignalSpy changed(&p, &Note_NumberPickerWidget::ValueChanged);
        // From 150 the move to 130 is too short for a step; 108, 66 and 24 are each 42 above the
        // last anchor, which takes the value from 3 to 6.
        QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(38, 150));
        // Each move that crosses a full step steps once and re-anchors.
        for (int y : {130, 108, 66, 24})
            drag(&p, 38, y);
        QCOMPARE(p.Value(), 6);
        // Steps during a drag change the value silently; the signal comes once, on release.
        QCOMPARE(changed.count(), 0);
        drag(&p, 38, 14);
        // The 10 pixels left over since the anchor at 24 shift the rows, 73 - 10 = 63, and the
        // release puts them back at 73.
        QCOMPARE(p.DrawnRows().value(2).y(), 63);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(38, 14));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changed.last().at(0).toInt(), 6);
        QCOMPARE(p.DrawnRows().value(2).y(), 73);
        QVERIFY(!p.EditField());
        // A value set before a later range still steps by one.
        p.SetRange(5, 10);
        p.SetValue(5);
        QTest::mousePress(&p, Qt::LeftButton, {}, QPoint(38, 100));
        // 50 pixels down is one step back, but 5 is already the minimum, so the value holds.
        drag(&p, 38, 150);
        QTest::mouseRelease(&p, Qt::LeftButton, {}, QPoint(38, 150));
        QCOMPARE(p.Value(), 5);
    }

    void pickerTapEdits()
    {
        QWidget host;
        auto* p = new Note_NumberPickerWidget(&host);
        p->InitWidget(QStringLiteral("Sans"), 12);
        p->SetRange(1, 20);
        p->SetValue(4);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QSignalSpy changed(p, &Note_NumberPickerWidget::ValueChanged);

        // A release 10 pixels away is no tap.
        QTest::mousePress(p, Qt::LeftButton, {}, QPoint(30, 80));
        QTest::mouseRelease(p, Qt::LeftButton, {}, QPoint(40, 80));
        QVERIFY(!p->EditField());

        // y 80 lies in the middle row, which spans 73 to 96, so the tap opens the field exactly
        // over that row with its text selected for overtyping.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 80));
        QLineEdit* field = p->EditField();
        QVERIFY(field);
        QCOMPARE(field->text(), QStringLiteral("4"));
        QCOMPARE(field->selectedText(), QStringLiteral("4"));
        QCOMPARE(field->geometry(), QRect(0, 73, 76, 24));
        field->setText(QStringLiteral("15"));
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(!p->EditField());
        QCOMPARE(p->Value(), 15);
        QCOMPARE(changed.last().at(0).toInt(), 15);

        // A number outside the range keeps the old value but is still reported.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 80));
        // The field is gone after each commit, so the pointer has to be fetched again after every
        // tap.
        field = p->EditField();
        QVERIFY(field);
        field->setText(QStringLiteral("0"));
        const int before = changed.count();
        QTest::keyClick(field, Qt::Key_Enter);
        QVERIFY(!p->EditField());
        QCOMPARE(p->Value(), 15);
        QCOMPARE(changed.count(), before + 1);
        QCOMPARE(changed.last().at(0).toInt(), 15);

        // A tap outside the middle row commits; so does the owner.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 80));
        QVERIFY(p->EditField());
        p->EditField()->setText(QStringLiteral("9"));
        // y 10 is above the middle row, so this tap closes the field and stores the 9 without
        // opening a new one.
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 10));
        QVERIFY(!p->EditField());
        QCOMPARE(p->Value(), 9);
        QTest::mouseClick(p, Qt::LeftButton, {}, QPoint(30, 80));
        p->EditField()->setText(QStringLiteral("12"));
        p->SetEditing(false);
        QVERIFY(!p->EditField());
        QCOMPARE(p->Value(), 12);
    }
};

QTEST_MAIN(TestControlsWidgets)
#include "tst_controls_widgets.moc"
