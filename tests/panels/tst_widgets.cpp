// The spotlight, blind, backdrops and progress popup as widgets: what a press,
// a drag or a call does to them.

#include "core/language/LanguageTexts.h"
#include "panels/backdrops/Backdrops.h"
#include "panels/blind/Note_BlindWidget.h"
#include "panels/progress/Note_ProgressWidget2.h"
#include "panels/spot/Note_SpotWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QtTest>

namespace
{

// Delivers one left or chosen button event straight to w and returns once its handler has run, so
// a check may follow at once. The event bypasses hit testing: a child under pos does not get it,
// and w gets it even when hidden. Qt's conventions are kept: a release reports no held buttons,
// and a move names no changed button but reports the button as held. Position is local to w; the
// global one is worked out when the event is sent.
void send(QWidget* w, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton)
{
    const Qt::MouseButtons held =
        type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent e(type, pos, w->mapToGlobal(pos), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// Counts the presses that reach it past a child.
class PressCounter : public QWidget
{
public:
    int presses = 0;

protected:
    // Qt passes a press up to the parent when a child ignores it. Not calling the base class
    // leaves the event accepted, so the counting ends here.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// Gives a text list as long as the whole Spot group, because the panels look captions up by
// position in it. Only the three captions that the checks need are filled; the rest stay null
// strings.
QVector<QString> spotTexts()
{
    QVector<QString> t(LanguageTexts::groupKeys(LangGroup::Spot).size());
    // indexOf turns a text number into its place in the group's key list, so 1209 is not itself an
    // index.
    t[LanguageTexts::indexOf(LangGroup::Spot, 1209)] = QStringLiteral("Transparency");
    t[LanguageTexts::indexOf(LangGroup::Spot, 1210)] = QStringLiteral("Size");
    t[LanguageTexts::indexOf(LangGroup::Spot, 1211)] = QStringLiteral("Shape");
    return t;
}

} // namespace

// Each slot builds its own panel on the stack, so no widget state passes from one slot to the
// next. The panels are handed the address of m_texts, which as a member outlives them all. Most
// expected numbers are base sizes multiplied by the scale given to InitWidget.
class TestPanelWidgets : public QObject
{
    Q_OBJECT

    QVector<QString> m_texts = spotTexts();

private slots:
    // Checks the state after set-up, then the layout for two window sizes. Expected places are
    // worked out from the widest caption, since text widths depend on the fonts of the machine.
    void spotSetUpAndLayout()
    {
        QWidget parent;
        parent.resize(1000, 700);
        Note_SpotWidget spot(&parent);
        spot.InitWidget(1.0, &m_texts, QStringLiteral("Sans"), 13);
        QCOMPARE(spot.labelSizeR->text(), QStringLiteral("Size"));
        QCOMPARE(spot.sliderSizeL->value(), 340);
        QVERIFY(spot.isCircleType());
        // Full cover is expected as 0.999 and not 1, both here and when a slider goes back to 0.
        QCOMPARE(spot.opacity(), 0.999);

        spot.SetSpotArea(4, 1000, 700);
        QCOMPARE(spot.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(spot.spotCentre(), QPoint(500, 350));
        // The right group is anchored to the right edge: 1000 - 210 = 790 at scale 1.0. At a width
        // of 800 it must move to 590.
        QCOMPARE(spot.sliderTransR->x(), 1000 - 7 * 30);
        const int L =
            std::max({spot.labelTransL->width(), spot.labelSizeL->width(), spot.labelShapeL->width()});
        QCOMPARE(spot.sliderTransL->x(), 60 + L);
        // The right captions end 30 before their slider: x is 760 - L and the width L, so the
        // caption stops at 760 and the slider starts at 790.
        QCOMPARE(spot.labelShapeR->geometry(), QRect(1000 - 210 - L - 30, 90, L, 30));
        // Close button at the hole's upper right.
        QCOMPARE(spot.btnClose->pos(), QPoint(500 + 124, 350 - 124 - 30));

        // A resize lays out again from the centre.
        spot.SetSpotArea(4, 800, 600);
        QCOMPARE(spot.spotCentre(), QPoint(400, 300));
        QCOMPARE(spot.sliderSizeR->x(), 800 - 210);
    }

    // Uses scale 1.5 to tell slider values from pixels. The left and right controls must agree
    // after a change on either side, and the close signal must carry the state at that moment.
    void spotSlidersShapeAndClose()
    {
        Note_SpotWidget spot(nullptr);
        spot.InitWidget(1.5, &m_texts, QStringLiteral("Sans"), 13);
        spot.SetSpotArea(4, 1200, 900);
        // Twins follow each other.
        spot.sliderTransR->setValue(30);
        QCOMPARE(spot.sliderTransL->value(), 30);
        // Opacity is one minus the transparency in hundredths, so 30 gives 0.70; qFuzzyCompare
        // absorbs the rounding.
        QVERIFY(qFuzzyCompare(spot.opacity(), 0.70));
        spot.sliderTransL->setValue(0);
        QCOMPARE(spot.sliderTransR->value(), 0);
        QCOMPARE(spot.opacity(), 0.999);
        spot.sliderSizeL->setValue(100);
        QCOMPARE(spot.sliderSizeR->value(), 100);
        // The slider holds the unscaled size: 100 * 1.5 gives a hole 150 wide, with a radius of 75
        // round the centre (600, 450).
        QCOMPARE(spot.spotDiameter(), 150);

        // The shape decides whether a corner of the square is in the spot.
        const QPoint corner(600 - 73, 450 - 73);
        // The point is 73 left and 73 above the centre, about 103 away. That is outside a circle
        // of radius 75 but inside a square reaching 75 each way.
        QVERIFY(!spot.IsPointInSpot(corner));
        spot.btnRect_clicked();
        // The two buttons checked are on opposite sides, so this also shows that a shape choice
        // reaches both groups.
        QVERIFY(spot.btnRectR->isChecked() && !spot.btnCircleL->isChecked());
        QVERIFY(spot.IsPointInSpot(corner));
        // 76 from the centre is just past the half side of 75.
        QVERIFY(!spot.IsPointInSpot(QPoint(600 - 76, 450)));

        QSignalSpy closed(&spot, &Note_SpotWidget::Signal_SpotClose);
        spot.sliderTransL->setValue(5);
        spot.btnClose->click();
        QCOMPARE(closed.count(), 1);
        // The arguments are transparency, size and shape. Size is the slider value 100 and not the
        // 150 pixels; shape is 0 for a square and 1 for a circle.
        QCOMPARE(closed.at(0), (QList<QVariant>{5, 100, 0}));
        spot.btnCircle_clicked();
        spot.spotClose();
        QCOMPARE(closed.at(1).at(2).toInt(), 1);
    }

    // Follows the hole's centre through two drags, one begun in a control zone and one on the
    // shade. Where the press lands decides whether the later moves count.
    void spotDrag()
    {
        Note_SpotWidget spot(nullptr);
        spot.InitWidget(1.0, &m_texts, QStringLiteral("Sans"), 13);
        spot.SetSpotArea(4, 1000, 700);
        // Between a caption and its slider: a control zone, no drag.
        send(&spot, QEvent::MouseButtonPress, QPoint(spot.sliderTransL->x() - 5, 45));
        send(&spot, QEvent::MouseMove, QPoint(spot.sliderTransL->x() + 50, 80));
        send(&spot, QEvent::MouseButtonRelease, QPoint(spot.sliderTransL->x() + 50, 80));
        QCOMPARE(spot.spotCentre(), QPoint(500, 350));

        // On the shade elsewhere the hole follows the pointer, past the edge too.
        send(&spot, QEvent::MouseButtonPress, QPoint(100, 600));
        send(&spot, QEvent::MouseMove, QPoint(120, 580));
        // The centre shifts by the pointer's path and does not jump to the pointer: (100, 600) to
        // (120, 580) is +20, -20, so (500, 350) becomes (520, 330).
        QCOMPARE(spot.spotCentre(), QPoint(520, 330));
        send(&spot, QEvent::MouseMove, QPoint(700, 600));
        // The pointer is now 600 right of the press and level with it, giving 500 + 600 = 1100,
        // beyond the width of 1000. The centre is not clamped.
        QCOMPARE(spot.spotCentre(), QPoint(1100, 350));
        send(&spot, QEvent::MouseButtonRelease, QPoint(700, 600));
        // send still reports the left button as held in this move, so the panel must have ended
        // the drag at the release and cannot go by the held buttons alone.
        send(&spot, QEvent::MouseMove, QPoint(800, 600));
        QCOMPARE(spot.spotCentre(), QPoint(1100, 350));
        // The close button went to the hole's left.
        QVERIFY(spot.btnClose->x() < 1100);
    }

    // The steps build on each other: each drag starts from the geometry the last one left, and the
    // reopening at the end must undo them all. Handle positions are therefore read again before
    // each drag.
    void blindLayoutDragAndClose()
    {
        QWidget parent;
        parent.resize(1000, 700);
        Note_BlindWidget blind(&parent);
        // The blind takes its captions from the same Spot text group as the spotlight.
        blind.InitWidget(1.0, &m_texts, QStringLiteral("Sans"), 13);
        blind.SetBlindArea(4, 1000, 700);
        QCOMPARE(blind.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(blind.labelTransL->text(), QStringLiteral("Transparency"));
        QVERIFY(blind.IsPointInBlind(QPoint(999, 699)));
        QVERIFY(!blind.IsPointInBlind(QPoint(1000, 10)));

        // The top handle pulls the top edge down.
        const QPoint top = blind.label_Top->geometry().center();
        send(&blind, QEvent::MouseButtonPress, top);
        // This move shifts the blind itself down by 100, so the same local point at the release
        // lies 100 lower on screen. The geometry check below shows that the release does not pull
        // the edge again.
        send(&blind, QEvent::MouseMove, top + QPoint(0, 100));
        send(&blind, QEvent::MouseButtonRelease, top + QPoint(0, 100));
        QCOMPARE(blind.geometry(), QRect(0, 100, 1000, 600));
        // The bars are 20 thick and follow the new size: 600 - 20 = 580 in the blind's own
        // coordinates.
        QCOMPARE(blind.barBottom->y(), 580);
        // IsPointInBlind takes window coordinates: y 99 is just above the top edge, now at 100.
        QVERIFY(!blind.IsPointInBlind(QPoint(500, 99)));

        // The right handle past the window: cut back at release.
        const QPoint right = blind.label_Right->geometry().center();
        send(&blind, QEvent::MouseButtonPress, right);
        send(&blind, QEvent::MouseMove, right + QPoint(200, 0));
        // During the drag the width may pass the window, 1000 + 200; only the release cuts it back
        // to 1000.
        QCOMPARE(blind.width(), 1200);
        send(&blind, QEvent::MouseButtonRelease, right + QPoint(200, 0));
        QCOMPARE(blind.geometry(), QRect(0, 100, 1000, 600));
        QCOMPARE(blind.barRight->x(), 980);

        // Narrowed until the groups meet: the right caption hides first.
        const QPoint r2 = blind.label_Right->geometry().center();
        send(&blind, QEvent::MouseButtonPress, r2);
        send(&blind, QEvent::MouseMove, r2 - QPoint(500, 0));
        send(&blind, QEvent::MouseButtonRelease, r2 - QPoint(500, 0));
        QCOMPARE(blind.width(), 500);
        // The parent is not shown yet, so isVisible would be false for every child. isHidden tells
        // only whether the widget itself was hidden.
        QVERIFY(blind.sliderTransR->isHidden() && blind.labelTransR->isHidden());
        QVERIFY(!blind.btnCloseL->isHidden());

        // Opening again starts from the whole window with the same transparency.
        // As at start-up: each slot moves the other slider of the pair.
        blind.sliderTransL_valueChanged(12);
        QCOMPARE(blind.sliderTransR->value(), 12);
        // The slots are called directly, without moving their own slider, so the left one stays at
        // 0 until the other slot sets it.
        QCOMPARE(blind.sliderTransL->value(), 0);
        blind.sliderTransR_valueChanged(12);
        QVERIFY(qFuzzyCompare(blind.opacity(), 0.88));
        parent.show();
        blind.show();
        blind.btnCloseR->click();
        QVERIFY(blind.isHidden());
        // The blind was 500 wide when closed. Setting the area restores the full geometry and
        // brings the right group back, while the transparency of 12 is kept.
        blind.SetBlindArea(4, 1000, 700);
        QCOMPARE(blind.geometry(), QRect(0, 0, 1000, 700));
        QCOMPARE(blind.GetBlindTrans(), 12);
        QVERIFY(!blind.sliderTransR->isHidden());
    }

    // A left press closes each backdrop and sends its signal. A right press does nothing, but must
    // still be swallowed so that it does not reach the page below. The backdrops are children of
    // the page, which deletes them.
    void menuBackdropPresses()
    {
        PressCounter page;
        page.resize(400, 300);
        auto* bg = new Note_BgWidget(&page);
        bg->setGeometry(0, 0, 400, 300);
        bg->setBgSize(400, 300);
        QCOMPARE(bg->label_backColor->geometry(), QRect(0, 0, 400, 300));
        QCOMPARE(bg->label_backColor->styleSheet(), DarkBackdropStyle());
        page.show();
        QSignalSpy closed(bg, &Note_BgWidget::Signal_WidgetClose);
        send(bg, QEvent::MouseButtonPress, QPoint(50, 50), Qt::RightButton);
        QCOMPARE(closed.count(), 0);
        QVERIFY(bg->isVisible());
        QCOMPARE(page.presses, 0);
        send(bg, QEvent::MouseButtonPress, QPoint(50, 50));
        QCOMPARE(closed.count(), 1);
        QVERIFY(bg->isHidden());

        // A child made after its parent is shown stays hidden until show is called, unlike the
        // first backdrop, which appeared together with the page.
        auto* bg2 = new Note_BgWidget2(&page);
        QSignalSpy popupClosed(bg2, &Note_BgWidget2::Signal_PopupWidgetClose);
        bg2->show();
        send(bg2, QEvent::MouseButtonPress, QPoint(5, 5));
        QCOMPARE(popupClosed.count(), 1);
        QVERIFY(bg2->isHidden());
    }

    // The last argument picks the style: 0 dark, 1 light. A value such as 7 changes only the size,
    // so the style set before it stays.
    void dialogCoverKeepsLastStyle()
    {
        Note_BgWidget3 cover(nullptr);
        const QString light = QStringLiteral(
            "QLabel {background-color: rgba(255, 255, 255, 50);border-width: 1px;border-color: black;}");
        cover.SetBackGround(800, 600, 0);
        QCOMPARE(cover.label_backColor->styleSheet(), DarkBackdropStyle());
        cover.SetBackGround(800, 600, 1);
        cover.SetBackGround(1024, 768, 7);
        QCOMPARE(cover.label_backColor->styleSheet(), light);
        QCOMPARE(cover.label_backColor->geometry(), QRect(0, 0, 1024, 768));
    }

    // With true the backdrop takes the rectangle as it is; with false it keeps the size but moves
    // to the origin. The label fills it in its own coordinates either way.
    void settingsBackdrop()
    {
        BackGroundWidget back;
        back.InitBackWidget(1.25);
        QVERIFY(back.windowFlags() & Qt::Tool);
        back.ResizeBackWidget(true, QRect(10, 20, 300, 200));
        QCOMPARE(back.geometry(), QRect(10, 20, 300, 200));
        back.ResizeBackWidget(false, QRect(10, 20, 300, 200));
        QCOMPARE(back.geometry(), QRect(0, 0, 300, 200));
        QCOMPARE(back.m_back_lbl->geometry(), QRect(0, 0, 300, 200));
        QSignalSpy again(&back, &BackGroundWidget::sig_show_envset);
        send(&back, QEvent::MouseButtonPress, QPoint(5, 5));
        QCOMPARE(again.count(), 0);
        // The signal belongs to the release; the press before it must send nothing.
        send(&back, QEvent::MouseButtonRelease, QPoint(5, 5));
        QCOMPARE(again.count(), 1);
    }

    // The label that plays the animation exists only between start and stop. The test covers a
    // stop without a start, then a full cycle.
    void loadingAnimation()
    {
        QWidget parent;
        auto* loading = new Note_LoadingWidget(&parent);
        loading->setGeometry(0, 0, 584, 194);
        loading->show();
        // A stop with nothing running only hides.
        loading->OptLoadingGif_stop();
        QVERIFY(loading->isHidden());
        QVERIFY(loading->findChildren<QLabel*>().isEmpty());

        loading->show();
        loading->OptLoadingGif_start();
        QVERIFY(loading->isAnimating());
        QVERIFY(loading->movieLabel()->movie()->isValid());
        QCOMPARE(loading->movieLabel()->geometry(), QRect(0, 0, 584, 194));
        loading->OptLoadingGif_stop();
        QVERIFY(!loading->isAnimating());
        // No event loop runs between the stop and this check, so the label has to be gone at once;
        // one left to deleteLater would still be found.
        QVERIFY(loading->findChildren<QLabel*>().isEmpty());
        QVERIFY(loading->isHidden());
    }

    // At scale 1.5 the sizes are whole numbers, but half of the card's 315 is not, which matters
    // for the centring below.
    void cameraCard()
    {
        ReadyCameraWidget card;
        card.InitWidget(1.5);
        QCOMPARE(card.size(), QSize(315, 315));
        QCOMPARE(card.m_back_widget->geometry(), QRect(0, 0, 300, 300));
        QVERIFY(card.m_back_widget->styleSheet().contains(
            "border: 3px solid rgb(128,128,128);border-radius: 15;"));
        QCOMPARE(card.m_center_lbl->geometry(), QRect(4, 4, 291, 291));
        QVERIFY(!card.m_center_lbl->pixmap(Qt::ReturnByValue).isNull());
        // Centred on a preview smaller than the card.
        card.ReadyShow(QPoint(100, 100), QSize(100, 60));
        // The preview's centre is 100 + 50 = 150 and 100 + 30 = 130. Half of 315 is cut to 157, so
        // the card lands at (-7, -27) and is not pushed back on screen.
        QCOMPARE(card.pos(), QPoint(150 - 157, 130 - 157));
        QVERIFY(card.isVisible());
        card.ReadyHide();
        QVERIFY(card.isHidden());
    }

    // Takes the popup through its two looks: with 1 it offers a cancel link, with 3 a status line.
    // Bar and percentage text are set apart from each other, so each is checked after every
    // change.
    void progressPopup()
    {
        QVector<QString> common(LanguageTexts::groupKeys(LangGroup::Common).size());
        common[LanguageTexts::indexOf(LangGroup::Common, 2)] = QStringLiteral("Cancel");
        Note_ProgressWidget2 popup(nullptr);
        popup.InitWidget(1.0, common, QStringLiteral("Sans"), 13);
        QCOMPARE(popup.label_Cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(popup.label_Percent->text(), QStringLiteral("0%"));

        popup.SetValueWithPercent(40);
        popup.SetInfo(QStringLiteral("Saving"), QRect(0, 0, 1920, 1080), 1);
        // Across, the popup is centred: (1920 - 500) / 2 = 710. Down, it sits at 360, above the
        // centred 452.
        QCOMPARE(popup.geometry(), QRect(710, 360, 500, 175));
        QCOMPARE(popup.label_Cancel->geometry(), QRect(410, 133, 70, 36));
        QVERIFY(!popup.label_Cancel->isHidden() && popup.label_Status->isHidden());
        // The bar restarts; the percentage text stays.
        QCOMPARE(popup.progressBar->value(), 0);
        QCOMPARE(popup.label_Percent->text(), QStringLiteral("40%"));
        popup.SetProgressValue(70);
        QCOMPARE(popup.progressBar->value(), 70);
        QCOMPARE(popup.label_Percent->text(), QStringLiteral("40%"));

        QSignalSpy cancel(&popup, &Note_ProgressWidget2::Signal_ProgressWidgetCancel);
        // (420, 140) lies inside the link's rectangle, which starts at (410, 133). The press goes
        // to the popup and not to the label, so the popup itself must match the position, and it
        // must ignore the right button.
        send(&popup, QEvent::MouseButtonPress, QPoint(420, 140), Qt::RightButton);
        QCOMPARE(cancel.count(), 0);
        send(&popup, QEvent::MouseButtonPress, QPoint(420, 140));
        QCOMPARE(cancel.count(), 1);

        // A status popup has no cancel link where the link used to be.
        popup.SetInfo(QStringLiteral("Restoring"), QRect(0, 0, 1920, 1080), 3);
        QVERIFY(popup.label_Cancel->isHidden() && !popup.label_Status->isHidden());
        send(&popup, QEvent::MouseButtonPress, QPoint(420, 140));
        QCOMPARE(cancel.count(), 1);
    }
};

// The widgets need a QApplication, which this main creates before running the slots. The moc
// include has to follow because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestPanelWidgets)
#include "tst_widgets.moc"
