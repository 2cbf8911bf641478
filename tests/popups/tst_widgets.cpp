// The pen, colour, figure and eraser popups on the offscreen platform: what
// they signal, which pictures they show and how they scale.

#include "popups/widgets/Note_ColorWidgetNew.h"
#include "popups/widgets/Note_EraseWidgetNew.h"
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "popups/widgets/Note_PenWidgetNew.h"
#include "popups/widgets/OlderPopupButtons.h"
#include "ui_Note_EraseWidgetNew.h"
#include "ui_Note_PenWidgetNew.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "popups/ToolKinds.h"
#include "settings/SettingsController.h"

#include <QHoverEvent>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QtTest>

#include <memory>

namespace
{

// Builds 129 distinct texts, "hint 900" to "hint 1028". The number in a button's tool tip minus
// 900 is the list index the popup read, so "hint 933" proves that entry 33 was used.
QVector<QString> hintList()
{
    QVector<QString> hints(129);
    for (int i = 0; i < hints.size(); ++i)
        hints[i] = QStringLiteral("hint %1").arg(900 + i);
    return hints;
}

// Draws the picture at the wanted size through the helper in iUtil. The conversion to ARGB32
// matters because QImage treats images of different formats as unequal, even when they look the
// same; shown() converts to the same format for that reason.
QImage rendered(const QString& path, QSize size)
{
    return iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size)
        .toImage()
        .convertToFormat(QImage::Format_ARGB32);
}

// Takes the icon at the button's own icon size, so the result can be compared pixel by pixel with
// rendered() for the same size.
QImage shown(const QAbstractButton* button)
{
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

bool shows(const QAbstractButton* button, const QString& path)
{
    const QImage expected = rendered(path, button->iconSize());
    // Two null images compare equal. Without the null check, a button with no icon would count as
    // showing a picture that could not be drawn.
    return !expected.isNull() && shown(button) == expected;
}

// sendEvent delivers at once, so the button has already handled the event when the caller checks
// its picture. The positions are fixed for enter and leave alike, because the tests care about the
// event type and not about where the pointer is.
void hover(QWidget* button, QEvent::Type type)
{
    QHoverEvent event(type, QPointF(2, 2), QPointF(-1, -1));
    QCoreApplication::sendEvent(button, &event);
}

// Every signal of one popup, in order, as "name:args".
struct Recorder {
    QStringList events;
    void add(const QString& e) { events << e; }
    // Hands over the collected events and leaves the list empty, so the next check sees just the
    // signals sent after this call. Tests also call it and drop the result, to get rid of signals
    // from their preparations.
    QStringList take() { return std::exchange(events, {}); }
};

// The complete window flags expected of a popup of instance 5, as a plain integer.
// windowModeInstanceFloats compares the whole value, so one flag more or less fails the test.
constexpr int kWindowModeFlags = 0x4080B;

} // namespace

// QtTest runs the private slots in the order of their declaration. A slot ending in _data fills a
// table first, and the test of the same name then runs once per row and reads it with QFETCH. The
// two make functions are ordinary private members, so they are not run as tests.
class TestPopupWidgets : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<Note_PenWidgetNew> makePen(int instance, double ratio, SettingsController* config,
                                               Recorder& rec);
    std::unique_ptr<Note_EraseWidgetNew> makeEraser(int instance, double ratio, Recorder& rec);

private slots:
    void frameScaling_data();
    void frameScaling();
    void windowModeInstanceFloats();
    void hoverKeepsTheChoice();
    void olderButtonsUseStyleSheets();

    void penKinds_data();
    void penKinds();
    void penWidthDisplayAndSteps();
    void penWriterInstanceIsTheWidthRow();
    void penWindowMode();
    void penWindowModeLayoutAndHover();
    void penSetPenDataWithUnknownType();

    void colourChoice();
    void colourShowsWithoutSignals();

    void figureChoices_data();
    void figureChoices();
    void figureUnknownKindAndHiddenChoice();

    void eraserChoices_data();
    void eraserChoices();
    void eraserWindowModeLayout();
};

// Builds a pen popup whose signals are written to rec as text. The lambdas keep a reference to
// rec, so the recorder has to live as long as the popup can still send; callers declare it before
// the popup, which is then destroyed first.
std::unique_ptr<Note_PenWidgetNew> TestPopupWidgets::makePen(int instance, double ratio, SettingsController* config,
                                                             Recorder& rec)
{
    auto pen = std::make_unique<Note_PenWidgetNew>();
    // Both preparation calls come before the connections, so signals sent while the popup is being
    // set up are not recorded. A test therefore starts with an empty list.
    pen->InitWidget(config, ratio, instance, QStringLiteral("DejaVu Sans"));
    pen->SetButtonDatas(hintList());
    Note_PenWidgetNew* p = pen.get();
    // The popup is sender and context object at once, so the connection ends with the popup.
    connect(p, &Note_PenWidgetNew::Signal_setDrawKind, p, [&rec](QString k) { rec.add("kind:" + k); });
    connect(p, &Note_PenWidgetNew::Signal_setPenWidth, p,
            [&rec](int w, int i) { rec.add(QStringLiteral("width:%1,%2").arg(w).arg(i)); });
    // QString::arg writes a bool as a number, which is why the expected lists say "trans:1" and
    // "laser:0" and not true or false.
    connect(p, &Note_PenWidgetNew::Signal_setTrans, p,
            [&rec](bool t) { rec.add(QStringLiteral("trans:%1").arg(t)); });
    connect(p, &Note_PenWidgetNew::Signal_SetLaserMode, p,
            [&rec](bool l) { rec.add(QStringLiteral("laser:%1").arg(l)); });
    connect(p, &Note_PenWidgetNew::Signal_FunctionLog_Count, p,
            [&rec](int c) { rec.add(QStringLiteral("usage:%1").arg(c)); });
    connect(p, &Note_PenWidgetNew::Signal_WindowMode_PenInfo, p,
            [&rec](int t) { rec.add(QStringLiteral("peninfo:%1").arg(t)); });
    return pen;
}

// Works like makePen, including the rule that rec must outlive the popup. An entry such as
// "erase:ekAreaEraser,4" holds the eraser kind and then the number sent with it, which the tests
// expect to be the popup's instance.
std::unique_ptr<Note_EraseWidgetNew> TestPopupWidgets::makeEraser(int instance, double ratio, Recorder& rec)
{
    auto eraser = std::make_unique<Note_EraseWidgetNew>();
    eraser->InitWidget(ratio, instance);
    eraser->SetButtonDatas(hintList());
    Note_EraseWidgetNew* e = eraser.get();
    connect(e, &Note_EraseWidgetNew::Signal_setEraseKind, e,
            [&rec](QString k, int i) { rec.add(QStringLiteral("erase:%1,%2").arg(k).arg(i)); });
    connect(e, &Note_EraseWidgetNew::Signal_FunctionLog_Count, e,
            [&rec](int c) { rec.add(QStringLiteral("usage:%1").arg(c)); });
    return eraser;
}

// ---- frame ------------------------------------------------------------------

void TestPopupWidgets::frameScaling_data()
{
    // Each row gives the popup's expected size, one button to look for by object name with its
    // place, and the corner radius as it must appear in the style sheet.
    QTest::addColumn<QString>("popup");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QRect>("buttonGeometry");
    QTest::addColumn<QString>("radius");
    QTest::newRow("pen 1.0") << "pen" << 1.0 << QSize(172, 110) << "Btn_TransPen" << QRect(124, 5, 40, 40)
                             << "5";
    // Positions are cut to whole pixels after scaling, while the radius keeps its fraction. At 1.5
    // the left edge 124 becomes 186, the top edge 5 becomes 7.5 and is cut to 7, and the radius is
    // written as 7.5.
    QTest::newRow("pen 1.5") << "pen" << 1.5 << QSize(258, 165) << "Btn_TransPen" << QRect(186, 7, 60, 60)
                             << "7.5";
    QTest::newRow("colour 1.0") << "colour" << 1.0 << QSize(210, 130) << "Btn_SubColor7"
                                << QRect(45, 45, 40, 40) << "5";
    // Looks at another button than the 1.0 row does. The expected place follows from 165 and 85 at
    // ratio 1.0: 247.5 and 127.5, cut to 247 and 127.
    QTest::newRow("colour 1.5") << "colour" << 1.5 << QSize(315, 195) << "Btn_SubColor15"
                                << QRect(247, 127, 60, 60) << "7.5";
    QTest::newRow("figure 1.0") << "figure" << 1.0 << QSize(210, 130) << "Btn_Smart" << QRect(165, 85, 40, 40)
                                << "5";
    QTest::newRow("figure 1.5") << "figure" << 1.5 << QSize(315, 195) << "Btn_Smart"
                                << QRect(247, 127, 60, 60) << "7.5";
    QTest::newRow("eraser 1.0") << "eraser" << 1.0 << QSize(130, 50) << "Btn_EraseObject"
                                << QRect(85, 5, 40, 40) << "5";
    QTest::newRow("eraser 1.5") << "eraser" << 1.5 << QSize(195, 75) << "Btn_EraseObject"
                                << QRect(127, 7, 60, 60) << "7.5";
}

void TestPopupWidgets::frameScaling()
{
    QFETCH(QString, popup);
    QFETCH(double, ratio);
    QFETCH(QSize, size);
    QFETCH(QString, button);
    QFETCH(QRect, buttonGeometry);
    QFETCH(QString, radius);

    // The checks at the end need just the common base class. The popups are created under their
    // own types first because their InitWidget calls differ: the pen also takes settings and a
    // font name.
    std::unique_ptr<ToolPopup> w;
    SettingsController config;
    if (popup == "pen") {
        auto p = std::make_unique<Note_PenWidgetNew>();
        p->InitWidget(&config, ratio, 0, "DejaVu Sans");
        p->SetButtonDatas(hintList());
        w = std::move(p);
    } else if (popup == "colour") {
        auto p = std::make_unique<Note_ColorWidgetNew>();
        p->InitWidget(ratio, 0);
        p->SetButtonDatas(hintList());
        w = std::move(p);
    } else if (popup == "figure") {
        auto p = std::make_unique<Note_FigureWidgetNew>();
        p->InitWidget(ratio, 0);
        p->SetButtonDatas(hintList());
        w = std::move(p);
    } else {
        auto p = std::make_unique<Note_EraseWidgetNew>();
        p->InitWidget(ratio, 0);
        p->SetButtonDatas(hintList());
        w = std::move(p);
    }
    QCOMPARE(w->size(), size);
    QCOMPARE(w->buttonWidth(), int(40 * ratio));
    // findChild returns null when no button has that name. QVERIFY leaves the test function on
    // failure, so the lines below cannot reach a null pointer.
    auto* b = w->findChild<QPushButton*>(button);
    QVERIFY(b);
    QCOMPARE(b->geometry(), buttonGeometry);
    // The icon is as large as the button itself, 60 by 60 at ratio 1.5, so the picture fills it.
    QCOMPARE(b->iconSize(), QSize(int(40 * ratio), int(40 * ratio)));
    QVERIFY(!b->icon().isNull());
    // With NoFocus a click on the button does not take the keyboard focus away from where it was.
    QVERIFY(b->focusPolicy() == Qt::NoFocus);
    auto* bar = w->findChild<QLabel*>("label_Bar");
    // The background label must cover the whole popup, since it is the part that carries the
    // rounded corners.
    QCOMPARE(bar->size(), size);
    // Just the end of the style sheet is pinned, so the colours before it may change freely. On
    // failure the full text is printed.
    QVERIFY2(bar->styleSheet().endsWith("border-radius:" + radius + ";"), qPrintable(bar->styleSheet()));
}

// Builds the popups for instances 0 to 5 on one parent and checks that instance 5 alone becomes a
// window of its own. The popups are created with new because the parent widget deletes its
// children when it goes out of scope.
void TestPopupWidgets::windowModeInstanceFloats()
{
    QWidget mainWindow;
    for (int instance = 0; instance <= 5; ++instance) {
        auto* colour = new Note_ColorWidgetNew(&mainWindow);
        colour->InitWidget(1.0, instance);
        auto* eraser = new Note_EraseWidgetNew(&mainWindow);
        eraser->InitWidget(1.0, instance);
        auto* pen = new Note_PenWidgetNew(&mainWindow);
        // The pen gets no settings here, not even for instance 5, so InitWidget has to accept a
        // null pointer.
        pen->InitWidget(nullptr, 1.0, instance, "DejaVu Sans");
        for (QWidget* w :
             {static_cast<QWidget*>(colour), static_cast<QWidget*>(eraser), static_cast<QWidget*>(pen)}) {
            // A floating popup is a window and still has its parent. In Qt these do not exclude
            // each other, and the parent remains responsible for deleting it.
            QCOMPARE(w->parentWidget(), &mainWindow);
            const bool floating = instance == 5;
            QCOMPARE(w->isWindow(), floating);
            QCOMPARE(w->testAttribute(Qt::WA_TranslucentBackground), floating);
            if (floating)
                QCOMPARE(int(w->windowFlags()), kWindowModeFlags);
        }
    }
    // The figure popup is tried with instance 4 and has to stay an ordinary child widget.
    auto* figure = new Note_FigureWidgetNew(&mainWindow);
    figure->InitWidget(1.0, 4);
    QVERIFY(!figure->isWindow());
}

// The last digit of a picture name gives the button's state: 1 at rest, 2 under the pointer, 3
// checked. Hovering may switch between 1 and 2 but must leave a checked button on 3.
void TestPopupWidgets::hoverKeepsTheChoice()
{
    Note_ColorWidgetNew colour;
    colour.InitWidget(1.0, 0);
    // The hint list is empty here, so this call has to cope with having no text for a button.
    colour.SetButtonDatas({});
    colour.SetBtnChecked(3);
    QPushButton* checked = colour.colorButton(3);
    QPushButton* other = colour.colorButton(8);
    QVERIFY(shows(checked, ":/Color/ColorS3"));
    hover(checked, QEvent::HoverEnter);
    QVERIFY(shows(checked, ":/Color/ColorS3"));
    // Leaving is checked as well as entering, because a handler that simply went back to the
    // resting picture would lose the checked look at this point.
    hover(checked, QEvent::HoverLeave);
    QVERIFY(shows(checked, ":/Color/ColorS3"));

    QVERIFY(shows(other, ":/Color/ColorBl1"));
    hover(other, QEvent::HoverEnter);
    QVERIFY(shows(other, ":/Color/ColorBl2"));
    hover(other, QEvent::HoverLeave);
    QVERIFY(shows(other, ":/Color/ColorBl1"));

    // Erase-all is never checked and always follows the pointer.
    Recorder rec;
    auto eraser = makeEraser(0, 1.0, rec);
    // Checks the area eraser without a click. Below, the same hover event then gives picture 2 on
    // erase-all, which is unchecked, and picture 3 on the area button.
    eraser->OptEraseArea();
    QPushButton* all = eraser->form()->Btn_EraseAll;
    hover(all, QEvent::HoverEnter);
    QVERIFY(shows(all, ":/Eraser/EraserAll2"));
    hover(eraser->form()->Btn_EraseArea, QEvent::HoverEnter);
    QVERIFY(shows(eraser->form()->Btn_EraseArea, ":/Eraser/AreaEraser3"));
}

// Covers the buttons that get their pictures from a style sheet instead of an icon. A table row
// holds the key, the folder, the picture name and the hint, so the key "White" leads to
// :/Page/White1 for the resting state.
void TestPopupWidgets::olderButtonsUseStyleSheets()
{
    PopupButtonTable table(PopupButtonTable::Older);
    table.InsertBtnImageInfo("White", "Page", "White", "White board");
    table.InsertBtnImageInfo("Black", "Page", "Black", QString());
    QPushButton button;
    // A tool tip is set beforehand so that the check below proves it was replaced.
    button.setToolTip("before");
    OlderPopupButtons::SetBtnStyle(table, &button, 90, 60, "White");
    QCOMPARE(button.size(), QSize(90, 60));
    QVERIFY(button.styleSheet().startsWith("QPushButton {border-image: url(:/Page/White1);}"));
    QCOMPARE(button.toolTip(), QString("White board"));
    QCOMPARE(button.cursor().shape(), Qt::ArrowCursor);
    // This row has no hint, and the button keeps the tool tip of the previous call. A missing hint
    // leaves the old text alone and does not clear it.
    OlderPopupButtons::SetBtnStyle(table, &button, 90, 60, "Black");
    QVERIFY(button.styleSheet().contains("url(:/Page/Black3)"));
    QCOMPARE(button.toolTip(), QString("White board"));
    // For a key that is not in the table the style sheet is emptied, so the button does not go on
    // showing the previous picture.
    OlderPopupButtons::SetBtnStyle(table, &button, 90, 60, "Missing");
    QVERIFY(button.styleSheet().isEmpty());
}

// ---- pen ----------------------------------------------------------------------

void TestPopupWidgets::penKinds_data()
{
    // The slot is stored by name and called through the meta-object. hiddenSignals is what a
    // hidden popup sends; when it is shown, the usage code comes in front of the same list.
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QStringList>("hiddenSignals");
    QTest::addColumn<int>("usage");
    QTest::newRow("free pen") << "OptFreePen" << QStringList{"laser:0", "kind:ekFree"} << 1003;
    QTest::newRow("brush") << "OptBrushPen" << QStringList{"laser:0", "kind:ekBrush"} << 1004;
    // The highlighter is the one row with a third signal, trans:1, sent after the kind. The other
    // two rows expect no trans signal at all, so an extra trans:0 would fail them.
    QTest::newRow("highlighter") << "OptTrans" << QStringList{"laser:0", "kind:ekTrans", "trans:1"} << 1005;
}

// Makes the same choice twice, first hidden and then shown. The second time the pen is already
// checked and still has to send its signals again, now with the usage code first.
void TestPopupWidgets::penKinds()
{
    QFETCH(QString, slot);
    QFETCH(QStringList, hiddenSignals);
    QFETCH(int, usage);
    Recorder rec;
    SettingsController config;
    auto pen = makePen(0, 1.0, &config, rec);
    // isHidden tells whether the button itself was hidden. isVisible would be false for all
    // buttons here, because the popup has not been shown yet.
    QVERIFY(pen->form()->Btn_FreePenLaser->isHidden());

    // invokeMethod returns false when there is no such slot, so a misspelt name in the table fails
    // here. Popup and test share a thread, so the slot has finished when the call returns.
    QVERIFY(QMetaObject::invokeMethod(pen.get(), qPrintable(slot)));
    QCOMPARE(rec.take(), hiddenSignals);
    // The checks are added up as numbers; a sum of 1 means that exactly one of the three pens is
    // checked.
    QCOMPARE(int(pen->FreePenChecked()) + int(pen->BrushPenChecked()) + int(pen->TransPenChecked()), 1);

    pen->show();
    QVERIFY(QMetaObject::invokeMethod(pen.get(), qPrintable(slot)));
    QCOMPARE(rec.take(), QStringList{QStringLiteral("usage:%1").arg(usage)} + hiddenSignals);
    // The choice never touches the window-mode settings.
    QCOMPARE(config.config().winmode_pen_type, ConfigInfo().winmode_pen_type);
}

// Follows one popup through a chain of width changes. The steps build on each other: whether the
// slider moves depends on the width left by the step before, and that decides how many signals are
// expected.
void TestPopupWidgets::penWidthDisplayAndSteps()
{
    Recorder rec;
    SettingsController config;
    auto pen = makePen(0, 1.0, &config, rec);
    Ui::Note_PenWidgetNew* ui = pen->form();

    // With no kind checked nothing is shown.
    pen->setPenWidthBtn_Checked(6);
    // The label still reads 4 although 6 was asked for, and nothing was signalled. A pen kind has
    // to be checked before a width can be shown.
    QCOMPARE(ui->label_WidthValue->text(), QString("4"));
    QVERIFY(rec.take().isEmpty());

    // Checks the highlighter so that the widths below have a pen to belong to. Its own signals are
    // dropped by the next line.
    pen->OptTrans();
    rec.take();
    pen->setPenWidthBtn_Checked(7);
    QCOMPARE(ui->label_WidthValue->text(), QString("7"));
    QCOMPARE(ui->horizontalSlider->value(), 7);
    // The sample picture is chosen by pen and width, here the highlighter at 7. It is compared at
    // the size of the label that holds it.
    QCOMPARE(ui->label_WidthMark->pixmap(Qt::ReturnByValue).toImage().convertToFormat(QImage::Format_ARGB32),
             rendered(":/Pen/TransW7", ui->label_WidthMark->size()));
    // Moving the slider to 7 sends the width once. The popup is hidden, so there is no usage code.
    QCOMPARE(rec.take(), QStringList{"width:7,0"});

    // The slider already stands at 7 and does not move, so the one signal comes from the call
    // itself.
    pen->OptPenWidth(7);
    QCOMPARE(rec.take(), QStringList{"width:7,0"});

    pen->show();
    pen->OptPenWidth(1);
    // Here the slider moves from 7 to 1 and reports the width with its usage code, and then
    // OptPenWidth sends the width again. The usage code appears because the popup is now shown.
    QCOMPARE(rec.take(), (QStringList{"width:1,0", "usage:1006", "width:1,0"}));
    // 1 is the lower end. Another step down changes nothing and sends nothing, not even a usage
    // code.
    pen->OptPenWidthMinus();
    QCOMPARE(ui->horizontalSlider->value(), 1);
    QVERIFY(rec.take().isEmpty());
    pen->OptPenWidthPlus();
    QCOMPARE(ui->label_WidthValue->text(), QString("2"));
    // A single step sends the width just once, unlike OptPenWidth with a new width, and the usage
    // code follows it.
    QCOMPARE(rec.take(), (QStringList{"width:2,0", "usage:1006"}));

    // Goes to the upper end, 10, and drops the signals of that move, so the next check sees just
    // what a further step up does: nothing.
    pen->setPenWidthBtn_Checked(10);
    rec.take();
    pen->OptPenWidthPlus();
    QCOMPARE(ui->horizontalSlider->value(), 10);
    QVERIFY(rec.take().isEmpty());

    // Out-of-scale widths show the nearest one instead of a picture the
    // slider cannot reach.
    pen->setPenWidthBtn_Checked(0);
    QCOMPARE(ui->label_WidthValue->text(), QString("1"));
    QCOMPARE(ui->horizontalSlider->value(), 1);
}

// A writer's pen popup, here instance 3, consists of the width row alone: the four pen buttons are
// hidden and the height is 70 instead of 110. It is built without settings.
void TestPopupWidgets::penWriterInstanceIsTheWidthRow()
{
    for (double ratio : {1.0, 1.5}) {
        Recorder rec;
        auto pen = makePen(3, ratio, nullptr, rec);
        Ui::Note_PenWidgetNew* ui = pen->form();
        QCOMPARE(pen->size(), QSize(int(172 * ratio), int(70 * ratio)));
        for (QPushButton* b : {ui->Btn_FreePen, ui->Btn_BrushPen, ui->Btn_TransPen, ui->Btn_FreePenLaser})
            QVERIFY(b->isHidden());
        // The row sits higher than in the full popup, at 36 instead of 77. At ratio 1.5 the left
        // edge 47 becomes 70.5 and is cut to 70.
        QCOMPARE(ui->horizontalSlider->geometry(),
                 QRect(int(47 * ratio), int(36 * ratio), int(100 * ratio), int(30 * ratio)));
        // The main window checks the free pen before it shows the writer's width.
        pen->setFreePenBtn_Checked(true);
        // The slider moves first and tells its width, then the call itself does.
        pen->OptPenWidth(5);
        // The second number is the popup's instance, which tells the receiver whose width changed.
        // The popup is hidden, so no usage code is expected.
        QCOMPARE(rec.take(), (QStringList{"width:5,3", "width:5,3"}));
        QCOMPARE(pen->penWidth(), 5);
    }
}

// Instance 5 keeps its choice in the winmode settings, a pen type plus a width per pen. The test
// restores a stored choice and then switches pens, checking that each switch stores the new type
// and brings back that pen's width.
void TestPopupWidgets::penWindowMode()
{
    Recorder rec;
    SettingsController config;
    // The three widths differ on purpose, so penWidth() shows which setting was read. They are
    // stored before the popup is built, and penType() already has to answer 2 before SetPenData
    // runs.
    config.setToolChoice(&ConfigInfo::winmode_pen_type, 2);
    config.setToolChoice(&ConfigInfo::winmode_freepen_thick, 3);
    config.setToolChoice(&ConfigInfo::winmode_brush_thick, 6);
    config.setToolChoice(&ConfigInfo::winmode_trans_thick, 8);
    QWidget owner;
    auto pen = makePen(5, 1.0, &config, rec);
    QCOMPARE(pen->penType(), 2);

    // Hidden restore at start: no usage codes.
    pen->SetPenData(false);
    QStringList events = rec.take();
    QVERIFY(!events.join(' ').contains("usage"));
    QVERIFY(events.contains("kind:ekBrush"));
    QVERIFY(events.contains("peninfo:2"));
    // Type 2 is the brush, so the restored width is the 6 stored for the brush.
    QCOMPARE(pen->penWidth(), 6);

    pen->show();
    // The laser pen draws nothing of its own.
    pen->OptFreePenLaser();
    events = rec.take();
    // The usage code comes first and peninfo last; what lies between them is checked without
    // regard to order.
    QCOMPARE(events.first(), QString("usage:103"));
    QVERIFY(events.contains("laser:1"));
    QVERIFY(!events.join(' ').contains("kind:"));
    QCOMPARE(events.last(), QString("peninfo:4"));
    QCOMPARE(config.config().winmode_pen_type, 4);
    // The laser pen uses the free pen's width: the popup goes from 6 to the 3 stored in
    // winmode_freepen_thick.
    QCOMPARE(pen->penWidth(), 3);

    // The brush counts nothing itself; its other width moves the slider, which does.
    pen->OptBrushPen();
    events = rec.take();
    // Leaving the laser pen has to switch laser mode off again, or the brush would be chosen with
    // the mode still on.
    QVERIFY(events.contains("laser:0"));
    QVERIFY(events.contains("usage:104"));
    QCOMPARE(events.count("usage:104"), 1);
    // The slider moves from 3 to 6 and counts once. Checking the number of all usage entries also
    // rules out a second code with another number.
    QCOMPARE(events.filter("usage:").size(), 1);
    QCOMPARE(pen->penWidth(), 6);

    // A width chosen in window mode lands in the pen type's own setting.
    pen->OptPenWidthPlus();
    QCOMPARE(config.config().winmode_brush_thick, 7);
    // The free pen still has its 3, so the step from 6 to 7 was stored for the brush and nowhere
    // else.
    QCOMPARE(config.config().winmode_freepen_thick, 3);
    rec.take();
    pen->OptFreePen();
    events = rec.take();
    QCOMPARE(events.first(), QString("usage:102"));
    QCOMPARE(config.config().winmode_pen_type, 1);
    // Back on the free pen the width is 3 again, not the 7 last shown for the brush.
    QCOMPARE(pen->penWidth(), 3);
}

// Checks the places of the parts in the instance 5 popup, and then which picture a pen button
// shows when its check and the stored type disagree.
void TestPopupWidgets::penWindowModeLayoutAndHover()
{
    Recorder rec;
    SettingsController config;
    config.setToolChoice(&ConfigInfo::winmode_pen_type, 1);
    config.setToolChoice(&ConfigInfo::winmode_freepen_thick, 4);
    auto pen = makePen(5, 1.0, &config, rec);
    Ui::Note_PenWidgetNew* ui = pen->form();
    QCOMPARE(pen->size(), QSize(172, 110));
    // The laser button stands where three buttons of 40 after a margin of 5 end: 5 + 3 * 40 = 125.
    QCOMPARE(ui->Btn_FreePenLaser->geometry(), QRect(125, 5, 40, 40));
    QVERIFY(!ui->Btn_FreePenLaser->isHidden());
    QCOMPARE(ui->label_WidthMark->geometry(), QRect(8, 46, 156, 31));
    QCOMPARE(ui->label_WidthValue->geometry(), QRect(10, 78, 20, 29));
    QCOMPARE(ui->Btn_WidthM->geometry(), QRect(30, 85, 15, 15));
    QCOMPARE(ui->horizontalSlider->geometry(), QRect(47, 77, 100, 30));

    // In window mode the stored type, not the check, keeps the pressed picture.
    pen->SetPenData(false);
    // The check is taken away while the stored type stays 1, the free pen. The hovered button
    // still has to show its pressed picture.
    ui->Btn_FreePen->setChecked(false);
    hover(ui->Btn_FreePen, QEvent::HoverEnter);
    QVERIFY(shows(ui->Btn_FreePen, ":/Pen/FreePen3"));
    // The opposite case: the brush is checked but is not the stored type, so hovering gives the
    // ordinary hover picture.
    ui->Btn_BrushPen->setChecked(true);
    hover(ui->Btn_BrushPen, QEvent::HoverEnter);
    QVERIFY(shows(ui->Btn_BrushPen, ":/Pen/BrushPen2"));
}

// A stored type that matches no pen, here 9, must restore to nothing: no button checked and no
// signal sent.
void TestPopupWidgets::penSetPenDataWithUnknownType()
{
    Recorder rec;
    SettingsController config;
    config.setToolChoice(&ConfigInfo::winmode_pen_type, 9);
    auto pen = makePen(5, 1.0, &config, rec);
    pen->OptFreePen();
    // Choosing the free pen stored type 1, so 9 has to be written again before the second popup is
    // built.
    config.setToolChoice(&ConfigInfo::winmode_pen_type, 9);
    auto fresh = makePen(5, 1.0, &config, rec);
    // Both popups write to the same recorder. The signals of the first one are dropped here, so
    // the empty list at the end speaks for the second alone.
    rec.take();
    fresh->SetPenData(true);
    QVERIFY(!fresh->FreePenChecked() && !fresh->BrushPenChecked() && !fresh->TransPenChecked() &&
            !fresh->LaserPenChecked());
    QVERIFY(rec.take().isEmpty());
}

// ---- colour -------------------------------------------------------------------

void TestPopupWidgets::colourChoice()
{
    // Instances 0 and 2 send just the colour. Instance 5 sends two more signals after it, and the
    // order of the three is part of the check.
    for (int instance : {0, 2, 5}) {
        Note_ColorWidgetNew colour;
        colour.InitWidget(1.0, instance);
        colour.SetButtonDatas(hintList());
        Recorder rec;
        connect(&colour, &Note_ColorWidgetNew::Signal_setColor, &colour,
                [&rec](int i) { rec.add(QStringLiteral("color:%1").arg(i)); });
        connect(&colour, &Note_ColorWidgetNew::Signal_WindowModeColorSet, &colour,
                [&rec] { rec.add("set"); });
        connect(&colour, &Note_ColorWidgetNew::Signal_WindowModeColorLog, &colour,
                [&rec] { rec.add("log"); });

        colour.show();
        // A real mouse click goes through the button's own check handling, which calling a method
        // directly would skip.
        QTest::mouseClick(colour.colorButton(10), Qt::LeftButton);
        const QStringList expected =
            instance == 5 ? QStringList{"color:10", "set", "log"} : QStringList{"color:10"};
        QCOMPARE(rec.take(), expected);
        QCOMPARE(colour.CheckedColorIdx(), 10);
        QVERIFY(shows(colour.colorButton(10), ":/Color/ColorBk3"));

        // The checked colour pressed again: signals again, stays checked.
        QTest::mouseClick(colour.colorButton(10), Qt::LeftButton);
        QCOMPARE(rec.take(), expected);
        QCOMPARE(colour.CheckedColorIdx(), 10);
        // The popup was given hints, and the colour button still has no tool tip.
        QVERIFY(colour.colorButton(10)->toolTip().isEmpty());
    }
}

// SetBtnChecked shows a colour without choosing it: the check and the picture change, but
// Signal_setColor must stay silent, so showing a stored colour does not set it again.
void TestPopupWidgets::colourShowsWithoutSignals()
{
    Note_ColorWidgetNew colour;
    colour.InitWidget(1.0, 0);
    colour.SetButtonDatas({});
    QSignalSpy spy(&colour, &Note_ColorWidgetNew::Signal_setColor);
    colour.SetBtnChecked(4);
    QCOMPARE(colour.CheckedColorIdx(), 4);
    // 15 is outside the colours that can be checked. It clears the choice, as -1 does below, and
    // does not keep colour 4.
    colour.SetBtnChecked(15);
    QCOMPARE(colour.CheckedColorIdx(), -1);
    // The colour that lost its check must also go back to its resting picture.
    QVERIFY(shows(colour.colorButton(4), ":/Color/ColorP1"));
    colour.SetBtnChecked(-1);
    QCOMPARE(colour.CheckedColorIdx(), -1);
    QCOMPARE(spy.count(), 0);
}

// ---- figure -------------------------------------------------------------------

void TestPopupWidgets::figureChoices_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("usage");
    // The codes follow the row order of ToolKinds::figures(), and the loop below reads one per
    // row, so a figure added there needs its code at the same place here. Some figures share a
    // code: rows 2 and 9, the rectangle and the triangle, both count as 1018.
    const int usages[] = {1014, 1015, 1018, 1019, 1020, 1021, 1017, 1016, 1017, 1018, 1019, 1020, 1021};
    const auto& rows = ToolKinds::figures();
    for (int i = 0; i < rows.size(); ++i)
        QTest::newRow(rows[i].kind) << i << QString(rows[i].kind) << usages[i];
}

void TestPopupWidgets::figureChoices()
{
    QFETCH(int, row);
    QFETCH(QString, kind);
    QFETCH(int, usage);
    using Getter = bool (Note_FigureWidgetNew::*)() const;
    // Getters in the same row order as the figures table, so that row picks the one belonging to
    // the pressed button. Two swapped entries would fail both of their rows.
    const Getter getters[] = {&Note_FigureWidgetNew::LineChecked,
                              &Note_FigureWidgetNew::DotLineChecked,
                              &Note_FigureWidgetNew::RectChecked,
                              &Note_FigureWidgetNew::FillRectChecked,
                              &Note_FigureWidgetNew::EllipseChecked,
                              &Note_FigureWidgetNew::FillEllipseChecked,
                              &Note_FigureWidgetNew::BArrowChecked,
                              &Note_FigureWidgetNew::EArrowChecked,
                              &Note_FigureWidgetNew::SmartChecked,
                              &Note_FigureWidgetNew::TriangleChecked,
                              &Note_FigureWidgetNew::FillTriangleChecked,
                              &Note_FigureWidgetNew::RightTriangleChecked,
                              &Note_FigureWidgetNew::FillRightTriangleChecked};
    Note_FigureWidgetNew figure;
    figure.InitWidget(1.0, 2);
    figure.SetButtonDatas(hintList());
    // The line is checked from the start, before any choice. Row 0 therefore presses a button that
    // is already checked.
    QVERIFY(figure.LineChecked());
    QSignalSpy kinds(&figure, &Note_FigureWidgetNew::Signal_setDrawKind);
    QSignalSpy usages(&figure, &Note_FigureWidgetNew::Signal_FunctionLog_Count);
    figure.show();

    QPushButton* button = figure.figureButton(row);
    // The hint index comes from the figure's table row, and the text shows that index plus 900.
    QCOMPARE(button->toolTip(), QStringLiteral("hint %1").arg(900 + ToolKinds::figures()[row].hint));
    // The second press hits a checked button. It must stay checked and send both signals again.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(button, Qt::LeftButton);
        // takeFirst removes the signal it returns, so the second round reads its own signal and
        // not the one of the first press. The 2 is the popup's instance.
        QCOMPARE(kinds.takeFirst(), (QVariantList{kind, 2}));
        QCOMPARE(usages.takeFirst(), QVariantList{usage});
        QVERIFY((figure.*getters[row])());
        QCOMPARE(figure.CheckedKind(), kind);
        QVERIFY(shows(button, QStringLiteral(":/Figure/%1%2").arg(ToolKinds::figures()[row].image).arg(3)));
    }
    // Ties the popup to the 13 rows of the tables above: an extra button without a row would be
    // noticed here.
    QCOMPARE(figure.findChildren<QPushButton*>().size(), 13);
    int checkedCount = 0;
    for (QPushButton* b : figure.findChildren<QPushButton*>())
        checkedCount += b->isChecked();
    // Counts over all buttons, since the getter above would not reveal a second button left
    // checked.
    QCOMPARE(checkedCount, 1);
}

void TestPopupWidgets::figureUnknownKindAndHiddenChoice()
{
    Note_FigureWidgetNew figure;
    figure.InitWidget(1.5, 0);
    figure.SetButtonDatas(hintList());
    QSignalSpy kinds(&figure, &Note_FigureWidgetNew::Signal_setDrawKind);
    QSignalSpy usages(&figure, &Note_FigureWidgetNew::Signal_FunctionLog_Count);

    // Restoring FigureType 13 at start, on the hidden popup.
    figure.OptSmart();
    QCOMPARE(kinds.takeFirst(), (QVariantList{QString("ekSmartFigure"), 0}));
    // The popup is hidden, so restoring the figure sends the kind but counts no use.
    QCOMPARE(usages.count(), 0);
    QVERIFY(figure.SmartChecked() && !figure.LineChecked());

    // A kind that is not a figure clears the choice without a signal. CheckedKind() becomes empty,
    // and the smart figure's button returns to its resting picture.
    figure.setFigureBtn_Checked("ekFree");
    QVERIFY(figure.CheckedKind().isEmpty());
    QVERIFY(shows(figure.figureButton(8), ":/Figure/FigureSmart1"));
    QCOMPARE(kinds.count(), 0);
}

// ---- eraser -------------------------------------------------------------------

void TestPopupWidgets::eraserChoices_data()
{
    // Each list is the full sequence sent by a shown popup, with the usage code first where there
    // is one. In window mode the codes are different, and erase-all has none.
    QTest::addColumn<int>("instance");
    QTest::addColumn<QStringList>("area");
    QTest::addColumn<QStringList>("free");
    QTest::addColumn<QStringList>("all");
    QTest::newRow("main bar") << 0 << QStringList{"usage:1010", "erase:ekAreaEraser,0"}
                              << QStringList{"usage:1011", "erase:ekFreeEraser,0"}
                              << QStringList{"usage:1009", "erase:ekEraseAll,0"};
    QTest::newRow("writer 4") << 4 << QStringList{"usage:1010", "erase:ekAreaEraser,4"}
                              << QStringList{"usage:1011", "erase:ekFreeEraser,4"}
                              << QStringList{"usage:1009", "erase:ekEraseAll,4"};
    QTest::newRow("window mode") << 5 << QStringList{"usage:107", "erase:ekAreaEraser,5"}
                                 << QStringList{"usage:108", "erase:ekFreeEraser,5"}
                                 << QStringList{"erase:ekEraseAll,5"};
}

// Runs the same steps for three instances. Erase-all is an action and not a lasting choice: it
// sends its signal but leaves the eraser that was checked before.
void TestPopupWidgets::eraserChoices()
{
    QFETCH(int, instance);
    QFETCH(QStringList, area);
    QFETCH(QStringList, free);
    QFETCH(QStringList, all);
    Recorder rec;
    auto eraser = makeEraser(instance, 1.0, rec);
    Ui::Note_EraseWidgetNew* ui = eraser->form();
    QVERIFY(eraser->EraseObjectChecked());

    // Hidden: the shortcut keys switch the eraser without counting.
    eraser->OptEraseArea();
    // mid(1) drops the usage code at the front of the list, which leaves what a hidden popup is
    // expected to send.
    QCOMPARE(rec.take(), area.mid(1));
    QVERIFY(eraser->EraseAreaChecked() && !eraser->EraseObjectChecked());

    eraser->show();
    eraser->OptEraseArea();
    QCOMPARE(rec.take(), area);
    QVERIFY(shows(ui->Btn_EraseArea, ":/Eraser/AreaEraser3"));
    // The object eraser was checked at the start, so this shows that its picture was reset
    // together with its check.
    QVERIFY(shows(ui->Btn_EraseObject, ":/Eraser/FreeEraser1"));

    eraser->OptEraseAll();
    QCOMPARE(rec.take(), all);
    QVERIFY(eraser->EraseAreaChecked() && !ui->Btn_EraseAll->isChecked());
    QVERIFY(shows(ui->Btn_EraseArea, ":/Eraser/AreaEraser3"));

    eraser->OptEraseObject();
    QCOMPARE(rec.take(), free);
    QVERIFY(eraser->EraseObjectChecked() && !eraser->EraseAreaChecked());
    QVERIFY(shows(ui->Btn_EraseObject, ":/Eraser/FreeEraser3"));

    // Unlike OptEraseAll, which keeps the current eraser, showing the kind ekEraseAll clears both
    // checks, because no checkable button belongs to it.
    eraser->setEraseBtn_Checked("ekEraseAll");
    QVERIFY(!eraser->EraseObjectChecked() && !eraser->EraseAreaChecked());
}

// The window-mode popup has two buttons side by side, since erase-all is hidden. At ratio 1.5 a
// button is 60 wide and the margin 7.5 is cut to 7, so the buttons start at 7 and 67.
void TestPopupWidgets::eraserWindowModeLayout()
{
    for (double ratio : {1.0, 1.5}) {
        Recorder rec;
        auto eraser = makeEraser(5, ratio, rec);
        Ui::Note_EraseWidgetNew* ui = eraser->form();
        const int b = int(40 * ratio);
        const int m = int(5 * ratio);
        // The width uses the uncut margins: 2 * 60 + 15 = 135 at ratio 1.5. Twice the cut margin m
        // would give 134.
        QCOMPARE(eraser->size(), QSize(int(2 * b + ratio * 10), int(50 * ratio)));
        QVERIFY(ui->Btn_EraseAll->isHidden());
        QCOMPARE(ui->Btn_EraseArea->geometry(), QRect(m, m, b, b));
        QCOMPARE(ui->Btn_EraseObject->geometry(), QRect(m + b, m, b, b));
        QCOMPARE(ui->label_Bar->geometry(), QRect(QPoint(0, 0), eraser->size()));
        // The tool tips prove that the buttons read hint entries 33 and 78.
        QCOMPARE(ui->Btn_EraseArea->toolTip(), QString("hint 933"));
        QCOMPARE(ui->Btn_EraseObject->toolTip(), QString("hint 978"));
    }
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestPopupWidgets)
#include "tst_widgets.moc"
