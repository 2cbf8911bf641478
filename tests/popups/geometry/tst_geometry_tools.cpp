// The tool windows and chooser popups as widgets: handles and drags, the
// context menu and its drawing requests, the mask test, the choosers.

#include "core/language/LanguageTexts.h"
#include "popups/geometry/GeometryChooser.h"
#include "popups/geometry/ToolDlg_Compass.h"
#include "popups/geometry/ToolDlg_Protractor.h"
#include "popups/geometry/ToolDlg_Ruler.h"
#include "ui_Note_AddMenuWidget.h"
#include "ui_Note_ToolWidgetNew.h"
#include "ui_ToolDlg_Compass.h"
#include "ui_ToolDlg_Protractor.h"
#include "ui_ToolDlg_Ruler.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

// Sends a mouse event to w the way the window system would: the cursor moves
// there first, and an event the handle ignores goes on to the tool window.
void mouse(QWidget* w, QEvent::Type type, QPoint windowPos, Qt::MouseButton button, Qt::MouseButtons held)
{
    // Positions are given in coordinates of the tool window and converted for w at each call,
    // because a handle may have moved since the last event. sendEvent delivers at once, so the
    // handlers have run when this returns.
    QWidget* top = w->window();
    const QPoint global = top->mapToGlobal(windowPos);
    QCursor::setPos(global);
    const QPoint local = w->mapFromGlobal(global);
    QMouseEvent e(type, local, global, button, held, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}

// A drag from `from` to `to` that starts on widget `start`.
void drag(QWidget* start, QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton,
          bool viaMidpoint = true)
{
    // A press names its button and already counts it as held. Moves name no button but keep it
    // held, and the release names it with nothing held any more, as Qt reports real input.
    mouse(start, QEvent::MouseButtonPress, from, button, button);
    if (viaMidpoint)
        mouse(start, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    mouse(start, QEvent::MouseMove, to, Qt::NoButton, button);
    mouse(start, QEvent::MouseButtonRelease, to, button, Qt::NoButton);
}

QPoint centreOf(const QWidget* label)
{
    // geometry() is relative to the parent, so the point fits mouse() for labels that lie directly
    // on the tool.
    return label->geometry().center();
}

// Language lists with a recognisable text at every key.
QVector<QString> texts(LangGroup group)
{
    // Keeps the order of groupKeys, so a text such as T819 stands at the index its group gives to
    // key 819, and a test can tell from a text which key was used.
    QVector<QString> list;
    for (int key : LanguageTexts::groupKeys(group))
        list << QStringLiteral("T%1").arg(key);
    return list;
}

QStringList entryTexts(const QMenu* menu)
{
    QStringList out;
    for (QAction* a : menu->actions())
        out << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return out;
}

QAction* entry(const QMenu* menu, const QString& text)
{
    // The first match wins, and nullptr comes back when there is none. Callers trigger the result
    // unchecked, so they may ask only for texts that menuEntriesInOrder lists.
    for (QAction* a : menu->actions())
        if (a->text() == text)
            return a;
    return nullptr;
}

} // namespace

// Each test gets its own main window from init, and the tools made on it are its children and go
// with it in cleanup. Input passes through the real event handlers and menu actions, and the
// outcome is read from shape(), the form's widgets or a signal spy.
class TestGeometryTools : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> main;

    // The tool belongs to main, so the returned pointer is valid until cleanup. repaint() paints
    // at once instead of waiting for the event loop. Tests that read a handle's position after a
    // resize call it again first.
    template <typename Tool> Tool* makeTool()
    {
        auto* tool = new Tool(main.get());
        tool->InitWidget(texts(LangGroup::Menu), texts(LangGroup::Common), 1.0);
        tool->show();
        tool->repaint();
        return tool;
    }

private slots:
    void init()
    {
        // The window takes the whole primary screen, so on a screen starting at (0, 0) positions
        // on a tool are global positions as well.
        main = std::make_unique<QWidget>();
        main->setGeometry(QGuiApplication::primaryScreen()->geometry());
        main->show();
    }
    void cleanup() { main.reset(); }

    void builtHiddenOverTheScreen()
    {
        // Neither InitWidget nor show is called here, so the checks concern what the constructor
        // sets up.
        auto* ruler = new ToolDlg_Ruler(main.get());
        QVERIFY(!ruler->isVisible());
        QVERIFY(!ruler->isWindow());
        QCOMPARE(ruler->geometry(), QGuiApplication::primaryScreen()->geometry());
        QVERIFY(ruler->hasMouseTracking());
        QVERIFY(ruler->testAttribute(Qt::WA_TranslucentBackground));
        // isHidden() tells that the label itself was hidden. isVisible() would be false for any
        // child of a tool not yet shown and prove nothing.
        QVERIFY(ruler->form()->pos_label->isHidden());
        QCOMPARE(ruler->form()->label_Angle->size(), QSize(24, 24));
        QCOMPARE(ruler->form()->label_Right_menu->size(), QSize(44, 44));
        QVERIFY(!ruler->form()->label_Right_menu->pixmap(Qt::ReturnByValue).isNull());
        // The tool spans the whole screen, so it needs a mask from the start to leave the rest to
        // the window below.
        QVERIFY(!ruler->mask().isEmpty());
        auto* compass = new ToolDlg_Compass(main.get());
        QVERIFY(!compass->testAttribute(Qt::WA_TranslucentBackground));
        QVERIFY(compass->form()->label_debug1->isHidden());
    }

    void menuEntriesInOrder()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        QCOMPARE(entryTexts(ruler->contextMenu()),
                 QStringList({"-", "T819", "T820", "T821", "-", "T4", "-"}));
        auto* protractor = makeTool<ToolDlg_Protractor>();
        QCOMPARE(entryTexts(protractor->contextMenu()), QStringList({"-", "T822", "-", "T4", "-"}));
        auto* compass = makeTool<ToolDlg_Compass>();
        QCOMPARE(entryTexts(compass->contextMenu()),
                 QStringList({"-", "T823", "T824", "T825", "-", "T4", "-"}));
    }

    void bodyDragMovesHandleDragTurns()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        const RulerShape before = ruler->shape();
        const QPoint c = before.centre();
        drag(ruler, c + QPoint(100, 0), c + QPoint(130, 40));
        QCOMPARE(ruler->shape().centre(), c + QPoint(30, 40));
        QCOMPARE(ruler->shape().angle, 0);

        // From the rotation handle to the right of the centre: turned, not moved.
        const QPoint c2 = ruler->shape().centre();
        // Straight right of the centre is 90 degrees. Only the direction counts, so the distance
        // of 200 pixels does not show in the result.
        drag(ruler->form()->label_Angle, centreOf(ruler->form()->label_Angle), c2 + QPoint(200, 0));
        QCOMPARE(ruler->shape().angle, 90);
        QCOMPARE(ruler->shape().centre(), c2);
        // The release must clear the flag, or the mask would keep the larger area it has while
        // rotating.
        QVERIFY(!ruler->shape().rotating);
        QVERIFY(ruler->form()->label_Angle_Text->isHidden());
    }

    void rulerEndDragKeepsOtherEnd()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        QLabel* right = ruler->form()->label_Right;
        const int leftX = ruler->shape().rect.left();
        // The drag also stops halfway at -30. The result is 600 - 60 = 540 and not 510, so each
        // move counts from the rectangle at the press. The 7 pixels downwards do not matter for an
        // unturned ruler.
        drag(right, centreOf(right), centreOf(right) + QPoint(-60, 7));
        QCOMPARE(ruler->shape().rect.width(), 540);
        QVERIFY(qAbs(ruler->shape().rect.left() - leftX) <= 1);
        // An odd displacement leaves the length as it was.
        ruler->repaint();
        // Goes in a single move. The halfway point of 21 pixels could be an even step of 10, which
        // the ruler accepts, and the length would change before the odd end is refused.
        drag(right, centreOf(right), centreOf(right) + QPoint(-21, 0), Qt::LeftButton, false);
        QCOMPARE(ruler->shape().rect.width(), 540);
    }

    void rightButtonOpensMenuButDoesNotDrag()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        const QPoint c = ruler->shape().centre();
        // Press, moves and release all belong to the right button. The call returns with the menu
        // still open, so showing it does not block.
        drag(ruler, c + QPoint(100, 0), c + QPoint(160, 30), Qt::RightButton);
        QCOMPARE(ruler->shape().centre(), c);
        QVERIFY(ruler->contextMenu()->isVisible());
        ruler->contextMenu()->hide();
    }

    void circularCornerAndSpanHandles()
    {
        auto* compass = makeTool<ToolDlg_Compass>();
        const QRect start = compass->shape().rect;
        QLabel* tl = compass->form()->label_TopLeft;
        // At the top left the smaller of 30 and 10 decides, so both sides shrink by 10. At angle 0
        // no rotation is involved, and the opposite corner stays to the pixel.
        drag(tl, centreOf(tl), centreOf(tl) + QPoint(30, 10));
        QCOMPARE(compass->shape().rect.width(), start.width() - 10);
        QCOMPARE(compass->shape().rect.height(), start.width() - 10);
        QCOMPARE(compass->shape().rect.bottomRight(), start.bottomRight());

        compass->repaint();
        QLabel* span = compass->form()->label_Angle_sub;
        const QPoint c = compass->shape().centre();
        // Straight below the centre is 180 degrees, and with the angle still at 0 the span is 180
        // too.
        drag(span, centreOf(span), c + QPoint(0, 300));
        QCOMPARE(compass->shape().span, 180);
        QCOMPARE(compass->shape().centre(), c);
        QVERIFY(!compass->shape().spanning);
    }

    void rulerDrawsItsLines()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        QSignalSpy spy(ruler, &ToolDlg_Ruler::Ruler_DrawLine);
        const RulerShape& s = ruler->shape();
        // trigger() runs the connected code directly, so the menu need not be open. T819 asks for
        // the upper line and T821 for the lower one, and the spy keeps them in that order.
        entry(ruler->contextMenu(), QStringLiteral("T819"))->trigger();
        entry(ruler->contextMenu(), QStringLiteral("T821"))->trigger();
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy.at(0).at(0).toPoint(), s.topLine().start);
        QCOMPARE(spy.at(0).at(1).toPoint(), s.topLine().end);
        QCOMPARE(spy.at(1).at(0).toPoint(), s.bottomLine().start);
    }

    void protractorDrawsArmsThenArc()
    {
        auto* protractor = makeTool<ToolDlg_Protractor>();
        QSignalSpy lines(protractor, &ToolDlg_Protractor::Protractor_DrawLine);
        QSignalSpy arcs(protractor, &ToolDlg_Protractor::Protractor_DrawArc);
        entry(protractor->contextMenu(), QStringLiteral("T822"))->trigger();
        // One entry sends a line from the centre to the end of each arm and the arc between them.
        // The expected points come from protractorAngle on the same shape.
        const ProtractorAngle a = protractorAngle(protractor->shape());
        QCOMPARE(lines.count(), 2);
        QCOMPARE(lines.at(0).at(0).toPoint(), a.centre);
        QCOMPARE(lines.at(0).at(1).toPoint(), a.arm1);
        QCOMPARE(lines.at(1).at(1).toPoint(), a.arm2);
        QCOMPARE(arcs.count(), 1);
        QCOMPARE(arcs.at(0).at(0).toRect(), a.arcRect);
    }

    void compassEntries()
    {
        auto* compass = makeTool<ToolDlg_Compass>();
        QSignalSpy ellipses(compass, &ToolDlg_Compass::Compass_DrawEllipse);
        QSignalSpy arcs(compass, &ToolDlg_Compass::Compass_DrawArc);
        entry(compass->contextMenu(), QStringLiteral("T823"))->trigger();
        entry(compass->contextMenu(), QStringLiteral("T824"))->trigger();
        entry(compass->contextMenu(), QStringLiteral("T825"))->trigger();
        QCOMPARE(ellipses.count(), 1);
        QCOMPARE(ellipses.at(0).at(0).toRect(), compass->shape().rect);
        QCOMPARE(arcs.count(), 2);
        // A new compass has angle 0 and span 0. T824 then asks for an empty arc from 0 to 0, and
        // T825 for the rest, 0 to 360.
        QCOMPARE(arcs.at(0).at(1).toInt(), 0);
        QCOMPARE(arcs.at(0).at(2).toInt(), 0);
        QCOMPARE(arcs.at(1).at(1).toInt(), 0);
        QCOMPARE(arcs.at(1).at(2).toInt(), 360);
    }

    void closeKeepsPlaceAndMaskOnlyWhileVisible()
    {
        auto* ruler = makeTool<ToolDlg_Ruler>();
        const QPoint c = ruler->shape().centre();
        drag(ruler, c + QPoint(100, 0), c + QPoint(60, 20));
        const RulerShape moved = ruler->shape();
        const QPoint onTool = moved.centre();
        QVERIFY(ruler->containsGlobalMask(onTool));
        QVERIFY(!ruler->containsGlobalMask(QPoint(2, 2)));
        // Outside the mask the press lands on the window below.
        QCOMPARE(main->childAt(onTool), ruler);
        // The tool covers the whole window, but childAt respects its mask and finds nothing in the
        // corner.
        QCOMPARE(main->childAt(QPoint(2, 2)), nullptr);
        entry(ruler->contextMenu(), QStringLiteral("T4"))->trigger();
        QVERIFY(!ruler->isVisible());
        QVERIFY(!ruler->containsGlobalMask(onTool));
        // Closing only hides the tool. It is neither deleted nor put back to its starting place,
        // so show() brings it up where it was.
        ruler->show();
        QCOMPARE(ruler->shape().rect, moved.rect);
        QVERIFY(ruler->containsGlobalMask(onTool));
    }

    void choosersScaleAndSendNames()
    {
        // Stands on the stack although it has a parent: it is destroyed at the end of the test,
        // before main, and takes itself out of main's children.
        Note_ToolWidgetNew tools(main.get());
        tools.InitWidget(1.5);
        QCOMPARE(tools.size(), QSize(375, 75));
        // The buttons stand 60 pixels apart from x = 7, so the sixth ends at 7 + 6 * 60 - 1 = 366,
        // as checked for Btn_Menu below.
        QCOMPARE(tools.form()->Btn_Ruler->geometry(), QRect(7, 7, 60, 60));
        QCOMPARE(tools.form()->Btn_Compass->x(), 67);
        QCOMPARE(tools.form()->Btn_Protractor->x(), 127);
        QVERIFY(tools.form()->label_Bar->styleSheet().contains(QLatin1String("border-radius:7.5;")));
        QVERIFY(!tools.form()->Btn_Ruler->isCheckable());
        QCOMPARE(tools.form()->Btn_Ruler->focusPolicy(), Qt::NoFocus);

        QSignalSpy kinds(&tools, &Note_ToolWidgetNew::Signal_setToolKind);
        tools.form()->Btn_Ruler->click();
        tools.form()->Btn_Compass->click();
        tools.form()->Btn_Protractor->click();
        QCOMPARE(kinds.count(), 3);
        QCOMPARE(kinds.at(0).at(0).toString(), QStringLiteral("Ruler"));
        QCOMPARE(kinds.at(1).at(0).toString(), QStringLiteral("Compass"));
        QCOMPARE(kinds.at(2).at(0).toString(), QStringLiteral("Protractor"));
        // Then a picture from a file, the clip art and the side menu.
        QCOMPARE(tools.form()->Btn_Picture->x(), 187);
        QCOMPARE(tools.form()->Btn_Menu->geometry().right(), 366);
        QSignalSpy picture(&tools, &Note_ToolWidgetNew::Signal_Picture);
        QSignalSpy clipArt(&tools, &Note_ToolWidgetNew::Signal_ClipArt);
        QSignalSpy menu(&tools, &Note_ToolWidgetNew::Signal_Menu);
        tools.form()->Btn_Picture->click();
        tools.form()->Btn_ClipArt->click();
        tools.form()->Btn_Menu->click();
        QCOMPARE(picture.count() + clipArt.count() + menu.count(), 3);
        // Picture, clip art and menu have signals of their own and must not send a tool name.
        QCOMPARE(kinds.count(), 3);

        Note_AddMenuWidget add(main.get());
        add.InitWidget(1.0);
        // The other chooser is 375 / 1.5 = 250 wide at this ratio. The 80 pixels more hold two
        // further buttons, the spotlight and the blind.
        QCOMPARE(add.size(), QSize(330, 50));
        QSignalSpy spot(&add, &Note_AddMenuWidget::Signal_Spot);
        QSignalSpy blind(&add, &Note_AddMenuWidget::Signal_Blind);
        QSignalSpy addKinds(&add, &Note_AddMenuWidget::Signal_setToolKind);
        add.form()->Btn_Spot->click();
        add.form()->Btn_Blind->click();
        add.form()->Btn_Ruler->click();
        QCOMPARE(spot.count(), 1);
        QCOMPARE(blind.count(), 1);
        QCOMPARE(addKinds.count(), 1);
    }

    void chooserTextsOfFirstOpeningStay()
    {
        Note_ToolWidgetNew tools(main.get());
        tools.InitWidget(1.0);
        QVector<QString> first = texts(LangGroup::Popup);
        // The first call fills the table with six rows. A later one neither adds rows nor replaces
        // the texts.
        tools.SetButtonDatas(first);
        QCOMPARE(tools.buttonTable().rows().size(), 6);
        QCOMPARE(tools.form()->Btn_Ruler->toolTip(), QStringLiteral("T1316"));
        QCOMPARE(tools.form()->Btn_Protractor->toolTip(), QStringLiteral("T1317"));
        QVERIFY(!tools.form()->Btn_Ruler->icon().isNull());
        QVector<QString> second = first;
        second[LanguageTexts::indexOf(LangGroup::Popup, 1316)] = QStringLiteral("changed");
        tools.SetButtonDatas(second);
        QCOMPARE(tools.buttonTable().rows().size(), 6);
        QCOMPARE(tools.form()->Btn_Ruler->toolTip(), QStringLiteral("T1316"));

        // Hover paints the hover picture, leaving paints the normal one again.
        QPushButton* b = tools.form()->Btn_Ruler;
        // cacheKey() is 0 for a null pixmap, so the later check proves that there was a picture at
        // all.
        const qint64 normal = b->icon().pixmap(40, 40).cacheKey();
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(b, &enter);
        const QImage hover = b->icon().pixmap(40, 40).toImage();
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(b, &leave);
        QVERIFY(normal != 0);
        QVERIFY(hover != b->icon().pixmap(40, 40).toImage());
    }
};

// Creates a QApplication, which widgets and pixmaps need.
QTEST_MAIN(TestGeometryTools)
#include "tst_geometry_tools.moc"
