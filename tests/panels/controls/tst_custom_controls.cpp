// Record-area handles, the camera picture label, the chooser group boxes,
// the scroll bars' marks and the panels' shadows.

#include "panels/controls/ControlRules.h"
#include "panels/controls/CustomControls.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

namespace
{
// Delivers a bare event at once, so the handler has finished when this returns and the test can
// compare straight away. The event lives on the stack, which sendEvent allows and postEvent would
// not.
void sendEvent(QObject* target, QEvent::Type type)
{
    QEvent e(type);
    QApplication::sendEvent(target, &e);
}
} // namespace

// Moves from single widgets through plain geometry rules to painted pixels. Only the tests that
// depend on visibility or on the show itself open a window.
class TestCustomControls : public QObject
{
    Q_OBJECT

private slots:
    void handleCursors()
    {
        // The index runs over a three by three grid, row by row: 0 is the top left, 4 the centre,
        // 8 the bottom right. Opposite handles resize along the same line and share a cursor, so
        // entry i equals entry 8 - i; the centre gets the open hand.
        const Qt::CursorShape expected[] = {Qt::SizeFDiagCursor, Qt::SizeVerCursor,  Qt::SizeBDiagCursor,
                                            Qt::SizeHorCursor,   Qt::OpenHandCursor, Qt::SizeHorCursor,
                                            Qt::SizeBDiagCursor, Qt::SizeVerCursor,  Qt::SizeFDiagCursor};
        CustomLabel label;
        // A new label counts as the centre handle until SetPosType says otherwise.
        QCOMPARE(label.PosType(), 4);
        // With tracking on, the label gets move events even while no button is held.
        QVERIFY(label.hasMouseTracking());
        for (int type = 0; type < 9; ++type) {
            label.SetPosType(type);
            sendEvent(&label, QEvent::Enter);
            QCOMPARE(label.cursor().shape(), expected[type]);
            // Going back to the arrow in each round shows that the next Enter sets its cursor
            // itself.
            sendEvent(&label, QEvent::Leave);
            QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
        }
        // A type outside the grid keeps the cursor it had.
        label.setCursor(Qt::IBeamCursor);
        // 9 is the first number past the grid. The I-beam is none of the nine cursors, so finding
        // it after Enter proves that nothing was set, while Leave still goes back to the arrow.
        label.SetPosType(9);
        sendEvent(&label, QEvent::Enter);
        QCOMPARE(label.cursor().shape(), Qt::IBeamCursor);
        sendEvent(&label, QEvent::Leave);
        QCOMPARE(label.cursor().shape(), Qt::ArrowCursor);
    }

    void cornerMarks()
    {
        QWidget host;
        // The host owns the label and deletes it. Created before the show, the label becomes
        // visible together with the host, which the visibility checks below depend on.
        auto* label = new CustomSizeLabel(&host);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        label->resize(200, 100);
        label->SetCornerVisible(true);
        // Flag off: the marks stay empty and hidden.
        QCOMPARE(label->CornerMark(0)->geometry(), QRect(0, 0, 0, 0));
        QVERIFY(!label->CornerMark(3)->isVisible() || label->CornerMark(3)->width() == 0);
        // This flag decides whether SetCornerVisible has any effect on the marks; asking for them
        // without it gave an empty rectangle above.
        label->m_bCorner = true;
        // The height differs from the earlier 100 on purpose, as a resize to the same size sends
        // no event.
        label->resize(200, 120);
        label->SetCornerVisible(true);
        // Marks are 30 pixels square and sit flush in the corners: x is 200 - 30 = 170 on the
        // right, y is 120 - 30 = 90 at the bottom.
        QCOMPARE(label->CornerMark(1)->geometry(), QRect(170, 0, 30, 30));
        QCOMPARE(label->CornerMark(3)->geometry(), QRect(170, 90, 30, 30));
        QVERIFY(label->CornerMark(2)->isVisible());
        // Hiding works while the flag is still set, so the two are separate switches.
        label->SetCornerVisible(false);
        QVERIFY(!label->CornerMark(2)->isVisible());
        // Compared as plain text, so even a changed space in the style sheet fails here.
        QCOMPARE(label->CornerMark(0)->styleSheet(),
                 QStringLiteral("QLabel {background-color: rgba(255, 0, 0, 127);border-radius:0;}"));
    }

    void groupBoxHover()
    {
        CustomGrpBox box;
        // Kept so that Leave is checked against the very style the box started with.
        const QString first = box.styleSheet();
        QCOMPARE(first, CustomGrpBox::NormalStyle());
        sendEvent(&box, QEvent::Enter);
        QCOMPARE(box.styleSheet(), CustomGrpBox::HoverStyle());
        QCOMPARE(box.cursor().shape(), Qt::OpenHandCursor);
        sendEvent(&box, QEvent::Leave);
        QCOMPARE(box.styleSheet(), first);
        QCOMPARE(box.cursor().shape(), Qt::ArrowCursor);
    }

    void verticalMarks()
    {
        // A 30-pixel slider: chevron tips 10 apart; the grip between them.
        const auto m = ControlRules::ScrollBarMarks(Qt::Vertical, QRect(0, 100, 18, 30), QRect(0, 18, 18, 10),
                                                    QRect(0, 130, 18, 11));
        QCOMPARE(m.chevronEnd[1].y() - m.chevronStart[1].y(), 10);
        // The slider covers y 100 to 129, so its centre is 114 in whole numbers and the tips lie 5
        // either side, at 109 and 119. The distance fits the slider length less 20: 30 gives 10
        // here, and 60 gives 40 in the horizontal case.
        QCOMPARE(m.chevronStart[1], QPoint(9, 109));
        QCOMPARE(m.chevronStart[0], QPoint(4, 114));
        // The grip's corners take the y values of the two tips, the lower tip for topLeft and the
        // upper one for bottomRight, so its height() is negative. Code that uses the grip has to
        // go by the corners.
        QCOMPARE(m.grip.topLeft(), QPoint(5, 119));
        QCOMPARE(m.grip.bottomRight(), QPoint(13, 109));
        // A page of exactly 10 gets no marker, one of 11 gets one.
        QCOMPARE(m.pageMarkers.size(), 1);
        const auto h = ControlRules::ScrollBarMarks(Qt::Horizontal, QRect(100, 0, 60, 18),
                                                    QRect(18, 0, 82, 18), QRect(160, 0, 10, 18));
        QCOMPARE(h.chevronStart[1], QPoint(129 - 20, 9));
        QCOMPARE(h.chevronEnd[1], QPoint(129 + 20, 9));
        QCOMPARE(h.grip.left(), 119);
        // The page before the slider is 82 wide and gets a marker; the one after it is exactly 10
        // and gets none.
        QCOMPARE(h.pageMarkers.size(), 1);
        // Horizontal markers sit on the page's own centre.
        QCOMPARE(h.pageMarkers[0].center().y(), QRect(18, 0, 82, 18).center().y());
    }

    void marksPaint()
    {
        QScrollBar bar(Qt::Vertical);
        bar.resize(18, 300);
        bar.setRange(0, 100);
        bar.setPageStep(20);
        // Half of the range, so the slider stands near the middle of the bar.
        bar.setValue(50);
        QImage img(bar.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. Black gives a known ground that cannot be mistaken
        // for the grip's colour.
        img.fill(Qt::black);
        QPainter p(&img);
        PaintScrollBarMarks(p, bar);
        // The painter has to be finished before the image is read.
        p.end();
        // The grip's pale green lands somewhere in the middle of the bar.
        bool grip = false;
        // Looks down column 9 only, the middle of the 18-pixel bar, and wants the exact colour;
        // one matching pixel is enough and ends the search.
        for (int y = 0; y < img.height() && !grip; ++y)
            grip = img.pixelColor(9, y) == QColor(238, 251, 207);
        QVERIFY(grip);
    }

    // The shadow of a panel built hidden is painted when the panel is first
    // shown: under the panel's outline, darkest inside, clear at the edge.
    void shadowPaintedWhenShown()
    {
        QWidget window;
        window.resize(400, 300);
        auto* panel = new QLabel(&window);
        // The name has to be set before the shadow is added, because the shadow's own name is
        // built from it.
        panel->setObjectName(QStringLiteral("panel"));
        panel->setGeometry(50, 40, 200, 120);
        QLabel* shadow = AddPanelShadow(panel, QPoint(8, 8), 10, 7, QColor(63, 63, 63, 120));
        QVERIFY(shadow);
        QCOMPARE(shadow->objectName(), QStringLiteral("panel_shadow"));
        // The offset of 8 moves the shadow and the margin of 7 widens it on each side, giving x
        // 51, y 41, width 214 and height 134.
        QCOMPARE(shadow->geometry(), QRect(50 + 8 - 7, 40 + 8 - 7, 200 + 14, 120 + 14));
        // Until the first show the label holds no picture at all.
        QVERIFY(shadow->pixmap(Qt::ReturnByValue).isNull());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage picture = shadow->pixmap(Qt::ReturnByValue).toImage();
        QCOMPARE(picture.size(), shadow->size());
        const QPoint middle(picture.width() / 2, picture.height() / 2);
        QCOMPARE(picture.pixelColor(0, 0).alpha(), 0);
        // The pixel 7 in from the left lies where the margin ends, on the outline's edge, and must
        // already be fainter than the middle.
        QVERIFY(picture.pixelColor(middle).alpha() > picture.pixelColor(7, middle.y()).alpha());
        // The colour's own alpha is 120; the bound of 100 leaves room for what softening takes
        // away.
        QVERIFY(picture.pixelColor(middle).alpha() >= 100);
        // A panel without a parent casts none.
        QLabel alone;
        // Callers get null here and have to allow for it.
        QVERIFY(!AddPanelShadow(&alone, QPoint(), 1, 1, Qt::black));
    }
};

QTEST_MAIN(TestCustomControls)
#include "tst_custom_controls.moc"
