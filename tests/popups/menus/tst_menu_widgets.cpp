// The context bar, zoom popup, redo button, move handle and page background
// popup on the offscreen platform: layout per ratio, pictures, signals.

#include "popups/menus/widgets/MoveCloseLabel.h"
#include "popups/menus/widgets/Note_PageWidget.h"
#include "popups/menus/widgets/Note_RedoWidget.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "popups/menus/widgets/Note_ZoomSelectWidgetNew.h"
#include "ui_Note_PageWidget.h"
#include "ui_Note_RedoWidget.h"
#include "ui_Note_RightMenuWidgetNew.h"
#include "ui_Note_ZoomSelectWidgetNew.h"

#include "core/util/iUtil.h"
#include "tests/common/TextFit.h"

#include <QHoverEvent>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace
{

// Entry i reads "text" and firstKey + i, so a tooltip reveals which index the widget used: with
// texts(129, 900), "text 942" can only come from index 42.
QVector<QString> texts(int count, int firstKey)
{
    QVector<QString> list(count);
    for (int i = 0; i < count; ++i)
        list[i] = QStringLiteral("text %1").arg(firstKey + i);
    return list;
}

// The icon is rendered at the button's own icon size and converted to one pixel format, so that
// two images differ only when their pixels do.
QImage shown(const QAbstractButton* button)
{
    return button->icon().pixmap(button->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Renders the file at the button's icon size and compares pixels. The null check matters: without
// it, a path that yields no picture would match a button that has no icon either.
bool shows(const QAbstractButton* button, const QString& path)
{
    const QSize size = button->iconSize();
    const QImage expected =
        iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size).toImage().convertToFormat(QImage::Format_ARGB32);
    return !expected.isNull() && shown(button) == expected;
}

// sendEvent delivers the event before it returns, so a caller can check the picture on its next
// line without running the event loop or moving a real pointer.
void hover(QWidget* button, QEvent::Type type)
{
    QHoverEvent event(type, QPointF(2, 2), QPointF(-1, -1));
    QCoreApplication::sendEvent(button, &event);
}

// The two lists start at 1300 and 1400, so a tooltip shows which list it was taken from as well as
// the index. SetButtonDatas has already run once when the bar is returned.
std::unique_ptr<Note_RightMenuWidgetNew> contextBar(int mode, double ratio)
{
    auto bar = std::make_unique<Note_RightMenuWidgetNew>();
    bar->InitWidget(mode, texts(20, 1300), texts(20, 1400), ratio);
    bar->SetButtonDatas();
    return bar;
}

// Asks isHidden() rather than isVisible(), because a child of a popup that has not been shown is
// never visible. Only buttons that were hidden themselves are left out.
QList<QPushButton*> visibleButtons(QWidget* popup)
{
    QList<QPushButton*> out;
    for (QPushButton* b : popup->findChildren<QPushButton*>())
        if (!b->isHidden())
            out.append(b);
    // findChildren does not promise screen order, so the buttons are sorted by x to compare them
    // from left to right with the expected names.
    std::sort(out.begin(), out.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
    return out;
}

} // namespace

// Each slot builds its own popup and reaches the child widgets through form(). Icon pictures on
// the context bar, zoom popup and redo button are compared as pixels, while the move handle and
// the page popup, which draw through style sheets, are compared as sheet text. Expected sizes are
// base pixels times the ratio with the fraction dropped.
class TestMenuWidgets : public QObject
{
    Q_OBJECT

private slots:
    // Mode 1 is the paste bar and mode 2 the object bar. The width ends just past the last visible
    // button: Paste at 50 plus 40 plus 4 gives 94, Delete at 90 gives 134. At ratio 1.5 the left
    // margin of 7.5 becomes 7.
    void contextBarLayout_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QList<int>>("xs");
        const QStringList paste{"Btn_Invert", "Btn_Paste"};
        const QStringList object{"Btn_Cut", "Btn_Copy", "Btn_Delete"};
        QTest::newRow("paste 1.0") << 1 << 1.0 << QSize(94, 50) << paste << QList<int>{5, 50};
        QTest::newRow("object 1.0") << 2 << 1.0 << QSize(134, 50) << object << QList<int>{5, 50, 90};
        QTest::newRow("paste 1.5") << 1 << 1.5 << QSize(141, 75) << paste << QList<int>{7, 75};
        QTest::newRow("object 1.5") << 2 << 1.5 << QSize(201, 75) << object << QList<int>{7, 75, 135};
        // A mode that is neither 1 nor 2 hides nothing and does not narrow the bar: all seven
        // buttons stay, from x 5 to x 250, in a width of 295.
        QTest::newRow("other mode keeps the form")
            << 0 << 1.0 << QSize(295, 50) << QStringList{"Btn_Invert", "Btn_Cut", "Btn_Copy", "Btn_Paste",
                                                         "Btn_Delete", "Btn_All", "Btn_Reset"}
            << QList<int>{5, 50, 90, 130, 170, 210, 250};
    }
    void contextBarLayout()
    {
        QFETCH(int, mode);
        QFETCH(double, ratio);
        // Inside this slot the fetched list hides the helper function shown(), so the helper
        // cannot be called here by its plain name.
        QFETCH(QStringList, shown);
        QFETCH(QList<int>, xs);
        auto bar = contextBar(mode, ratio);
        QTEST(bar->size(), "size");
        QCOMPARE(bar->form()->label_Bar->size(), bar->size());
        const QList<QPushButton*> visible = visibleButtons(bar.get());
        QStringList names;
        QList<int> at;
        for (QPushButton* b : visible) {
            names << b->objectName();
            at << b->x();
            QCOMPARE(b->size(), QSize(int(40 * ratio), int(40 * ratio)));
        }
        QCOMPARE(names, shown);
        QCOMPARE(at, xs);
        // The corners stay at the form's 5 pixels.
        QVERIFY(bar->form()->label_Bar->styleSheet().contains(QLatin1String("border-radius: 5px")));
    }

    void contextBarPicturesAndHover()
    {
        auto bar = contextBar(1, 1.0);
        // contextBar() has already filled the table, so this is the second fill. It must leave
        // seven rows, not fourteen.
        bar->SetButtonDatas();
        QCOMPARE(bar->buttonTable().rows().size(), 7);
        auto* ui = bar->form();
        QVERIFY(shows(ui->Btn_Paste, QStringLiteral(":/RightMenu/Paste1")));
        QVERIFY(shows(ui->Btn_All, QStringLiteral(":/RightMenu/SelectAll1")));
        // Text 1413 is index 13 of the second list, and text 1309 below is index 9 of the first,
        // so one bar draws its tooltips from both lists.
        QCOMPARE(ui->Btn_Invert->toolTip(), QStringLiteral("text 1413"));
        QCOMPARE(ui->Btn_Reset->toolTip(), QStringLiteral("text 1309"));

        hover(ui->Btn_Paste, QEvent::HoverEnter);
        QVERIFY(shows(ui->Btn_Paste, QStringLiteral(":/RightMenu/Paste2")));
        hover(ui->Btn_Paste, QEvent::HoverLeave);
        QVERIFY(shows(ui->Btn_Paste, QStringLiteral(":/RightMenu/Paste1")));

        // A disabled button keeps its picture.
        bar->SetEnableInvert(false);
        QVERIFY(!ui->Btn_Invert->isEnabled());
        hover(ui->Btn_Invert, QEvent::HoverEnter);
        QVERIFY(shows(ui->Btn_Invert, QStringLiteral(":/RightMenu/Invert1")));
    }

    void contextBarCommands()
    {
        auto bar = contextBar(2, 1.0);
        QSignalSpy spy(bar.get(), &Note_RightMenuWidgetNew::Signal_setRightMenuKind);
        bar->show();
        auto* ui = bar->form();
        // Mode 2 shows only Cut, Copy and Delete, but click() also works on a hidden button as
        // long as it is enabled. One bar can therefore check all seven commands.
        for (QPushButton* b : {ui->Btn_Cut, ui->Btn_Copy, ui->Btn_Delete, ui->Btn_Invert, ui->Btn_Paste,
                               ui->Btn_All, ui->Btn_Reset})
            b->click();
        QStringList kinds;
        // The spy keeps one argument list per emission, in order, and the first argument is the
        // command's name.
        for (const QList<QVariant>& args : spy)
            kinds << args.at(0).toString();
        QCOMPARE(kinds, (QStringList{"Cut", "Copy", "Delete", "Invert", "Paste", "All", "Reset"}));
        // The bar leaves hiding to the main window.
        QVERIFY(bar->isVisible());

        // Pairs each setter with the button it must govern. A setter wired to the wrong button
        // fails on its own row, because the button named there would still be enabled after the
        // call with false.
        const struct {
            void (Note_RightMenuWidgetNew::*set)(bool);
            QPushButton* button;
        } setters[] = {{&Note_RightMenuWidgetNew::SetEnableInvert, ui->Btn_Invert},
                       {&Note_RightMenuWidgetNew::SetEnableCut, ui->Btn_Cut},
                       {&Note_RightMenuWidgetNew::SetEnableCopy, ui->Btn_Copy},
                       {&Note_RightMenuWidgetNew::SetEnablePaste, ui->Btn_Paste},
                       {&Note_RightMenuWidgetNew::SetEnableDelete, ui->Btn_Delete},
                       {&Note_RightMenuWidgetNew::SetEnableAll, ui->Btn_All},
                       {&Note_RightMenuWidgetNew::SetEnableReset, ui->Btn_Reset}};
        for (const auto& s : setters) {
            (bar.get()->*s.set)(false);
            QVERIFY2(!s.button->isEnabled(), qPrintable(s.button->objectName()));
            (bar.get()->*s.set)(true);
            QVERIFY(s.button->isEnabled());
        }
    }

    // At ratio 1.5 the margin of 7.5 becomes 7 on the left. The last button ends at 367 + 60 =
    // 427, which leaves 8 of the 435 pixels on the right, so the two margins may differ by a
    // pixel.
    void zoomLayoutAndPictures()
    {
        Note_ZoomSelectWidgetNew zoom;
        zoom.InitWidget(1.5);
        QCOMPARE(zoom.size(), QSize(435, 75));
        auto* ui = zoom.form();
        QCOMPARE(ui->Btn_ZoomRect->geometry(), QRect(367, 7, 60, 60));
        QCOMPARE(ui->Btn_ZoomFix1->geometry(), QRect(7, 7, 60, 60));
        // The corner radius keeps its fraction, 7.5, because it is written into the sheet as text,
        // unlike the whole-pixel geometry above.
        QCOMPARE(ui->label_Bar->styleSheet(),
                 QStringLiteral("background-color: rgba(0, 0, 0, 178);border-radius:7.5;"));
        // No pictures until the first opening.
        QVERIFY(zoom.buttonTable().rows().isEmpty());
        const QVector<QString> hints = texts(129, 900);
        zoom.SetButtonDatas(hints);
        // Opening the popup again must not add to the table, so the count below is still seven.
        zoom.SetButtonDatas(hints);
        QCOMPARE(zoom.buttonTable().rows().size(), 7);
        QVERIFY(shows(ui->Btn_ZoomFix3, QStringLiteral(":/Zoom/Zoom3001")));
        QVERIFY(shows(ui->Btn_ZoomOut, QStringLiteral(":/Zoom/ZoomOut1")));
        // The texts start at 900, so Fix1 reads index 42, ZoomIn index 55 and ZoomRect index 52.
        // The indexes do not follow the order of the buttons on the bar, which makes a swapped
        // tooltip show up.
        QCOMPARE(ui->Btn_ZoomFix1->toolTip(), QStringLiteral("text 942"));
        QCOMPARE(ui->Btn_ZoomIn->toolTip(), QStringLiteral("text 955"));
        QCOMPARE(ui->Btn_ZoomRect->toolTip(), QStringLiteral("text 952"));
        hover(ui->Btn_ZoomIn, QEvent::HoverEnter);
        QVERIFY(shows(ui->Btn_ZoomIn, QStringLiteral(":/Zoom/ZoomIn2")));
        hover(ui->Btn_ZoomIn, QEvent::HoverLeave);
        QVERIFY(shows(ui->Btn_ZoomIn, QStringLiteral(":/Zoom/ZoomIn1")));
    }

    // A zoom kind is reported whether or not the popup is visible, but a use is counted only while
    // it is. The hidden call has to come before show() for the two cases to be told apart.
    void zoomKindsAndUsage()
    {
        Note_ZoomSelectWidgetNew zoom;
        zoom.InitWidget(1.0);
        zoom.SetButtonDatas(texts(129, 900));
        QSignalSpy kinds(&zoom, &Note_ZoomSelectWidgetNew::Signal_setZoomKind);
        QSignalSpy usage(&zoom, &Note_ZoomSelectWidgetNew::Signal_FunctionLog_Count);
        // Hidden: the kind without a use counted.
        zoom.BtnZoomFix2();
        // takeFirst also removes the entry, so the spy is empty again and entry i below lines up
        // with row i.
        QCOMPARE(kinds.takeFirst(), (QList<QVariant>{QStringLiteral("ekZoomFix2"), true}));
        QVERIFY(usage.isEmpty());

        zoom.show();
        auto* ui = zoom.form();
        // Each row holds a button, the kind it must report and the usage number that goes with it,
        // running from 1023 to 1029. The last row presses Fix1 a second time, since a repeated
        // press must report and count again.
        const QList<QPair<QPushButton*, QPair<QString, int>>> rows = {
            {ui->Btn_ZoomFix1, {"ekZoomFix1", 1023}}, {ui->Btn_ZoomFix2, {"ekZoomFix2", 1024}},
            {ui->Btn_ZoomFix3, {"ekZoomFix3", 1025}}, {ui->Btn_ZoomFix4, {"ekZoomFix4", 1026}},
            {ui->Btn_ZoomIn, {"ekZoomIn", 1027}},     {ui->Btn_ZoomOut, {"ekZoomOut", 1028}},
            {ui->Btn_ZoomRect, {"ekZoomRect", 1029}}, {ui->Btn_ZoomFix1, {"ekZoomFix1", 1023}}};
        for (const auto& row : rows)
            row.first->click();
        QCOMPARE(kinds.size(), rows.size());
        QCOMPARE(usage.size(), rows.size());
        for (int i = 0; i < rows.size(); ++i) {
            QCOMPARE(kinds.at(i).at(0).toString(), rows.at(i).second.first);
            QCOMPARE(kinds.at(i).at(1).toBool(), true);
            QCOMPARE(usage.at(i).at(0).toInt(), rows.at(i).second.second);
        }
        QVERIFY(zoom.isVisible());
    }

    // The cap disables its own level and the ones above it: 3 turns off Fix3 and Fix4, 2 turns off
    // Fix2 as well. Fix1, in, out and rectangle stay usable.
    void zoomCapOnButtons()
    {
        Note_ZoomSelectWidgetNew zoom;
        zoom.InitWidget(1.0);
        auto* ui = zoom.form();
        zoom.setZoomFixEnable(3);
        QVERIFY(ui->Btn_ZoomFix1->isEnabled());
        QVERIFY(ui->Btn_ZoomFix2->isEnabled());
        QVERIFY(!ui->Btn_ZoomFix3->isEnabled());
        QVERIFY(!ui->Btn_ZoomFix4->isEnabled());
        // Lowers the cap without lifting it first, so the call has to work from whatever state the
        // previous one left.
        zoom.setZoomFixEnable(2);
        QVERIFY(ui->Btn_ZoomFix1->isEnabled());
        QVERIFY(!ui->Btn_ZoomFix2->isEnabled());
        for (QPushButton* b : {ui->Btn_ZoomIn, ui->Btn_ZoomOut, ui->Btn_ZoomRect})
            QVERIFY(b->isEnabled());
        // A disabled level cannot be pressed.
        QSignalSpy kinds(&zoom, &Note_ZoomSelectWidgetNew::Signal_setZoomKind);
        // The cap is still 2 here, so Fix4 is disabled and click() must not reach the signal.
        ui->Btn_ZoomFix4->click();
        QVERIFY(kinds.isEmpty());
        // Level 0 has to enable buttons again, not merely stop disabling them. An implementation
        // that only switched buttons off would fail here.
        zoom.setZoomFixEnable(0);
        for (QPushButton* b : {ui->Btn_ZoomFix2, ui->Btn_ZoomFix3, ui->Btn_ZoomFix4})
            QVERIFY(b->isEnabled());
    }

    // At ratio 1.5 the button's corner, 5 * 1.5 = 7.5, is expected as 7, while 40 and 50 scale
    // exactly to 60 and 75.
    void redoButton_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("button");
        QTest::newRow("1.0") << 1.0 << QSize(50, 50) << QRect(5, 5, 40, 40);
        QTest::newRow("1.5") << 1.5 << QSize(75, 75) << QRect(7, 7, 60, 60);
    }
    void redoButton()
    {
        QFETCH(double, ratio);
        Note_RedoWidget redo;
        redo.InitWidget(ratio, 0);
        redo.SetButtonDatas(texts(129, 900));
        QTEST(redo.size(), "size");
        QTEST(redo.form()->Btn_Redo->geometry(), "button");
        QCOMPARE(redo.instanceNum(), 0);
        QPushButton* b = redo.form()->Btn_Redo;
        // The texts start at 900, so this tooltip is index 76 of the list passed to
        // SetButtonDatas.
        QCOMPARE(b->toolTip(), QStringLiteral("text 976"));
        QCOMPARE(redo.buttonTable().rows().size(), 1);
        QCOMPARE(redo.buttonTable().rows().first().folder, QStringLiteral("MainBtn"));

        // The main buttons' pictures, whatever their file kind, at the button size.
        const QImage normal = shown(b);
        QVERIFY(!b->icon().isNull());
        QCOMPARE(b->iconSize(), QSize(int(40 * ratio), int(40 * ratio)));
        hover(b, QEvent::HoverEnter);
        // The hover check asks only for different pixels and names no file. The check after the
        // leave is strict: the first picture must come back exactly.
        QVERIFY(shown(b) != normal);
        hover(b, QEvent::HoverLeave);
        QCOMPARE(shown(b), normal);

        QSignalSpy spy(&redo, &Note_RedoWidget::Signal_Redo);
        b->click();
        // Calling the slot directly must emit just as a press does, so one click and one call make
        // two signals.
        redo.OptRedo();
        QCOMPARE(spy.size(), 2);
    }

    // The picture depends on the type, the close flag and the last pointer event. Names ending in
    // 1 are the normal pictures and those ending in 2 the hovered ones.
    void moveHandle()
    {
        const auto sheet = [](const char* name) {
            return QStringLiteral("QLabel {border-image: url(:/Floating/%1);}").arg(QLatin1String(name));
        };
        const auto pointer = [](QWidget* w, QEvent::Type type) {
            QEvent e(type);
            QCoreApplication::sendEvent(w, &e);
        };
        MoveCloseLabel label;
        label.SetLabelType(1);
        QCOMPARE(label.styleSheet(), sheet("Move1"));
        label.SetShowClose(true);
        // No pointer event has been sent yet, but turning the close mark on must show the hovered
        // picture at once. A leave then brings the normal one.
        QCOMPARE(label.styleSheet(), sheet("MoveClose2"));
        pointer(&label, QEvent::Leave);
        QCOMPARE(label.styleSheet(), sheet("MoveClose1"));
        pointer(&label, QEvent::Enter);
        QCOMPARE(label.styleSheet(), sheet("MoveClose2"));
        label.SetShowClose(false);
        // Turning the close mark off goes back to the normal move picture, although the last
        // pointer event was an enter. The next enter selects Move2.
        QCOMPARE(label.styleSheet(), sheet("Move1"));
        pointer(&label, QEvent::Enter);
        QCOMPARE(label.styleSheet(), sheet("Move2"));

        MoveCloseLabel floating;
        QCOMPARE(floating.labelType(), 0);
        // The type is already 0, but setting it again must still produce the sheet, so the setter
        // cannot return early on an equal value.
        floating.SetLabelType(0);
        QCOMPARE(floating.styleSheet(), sheet("FloatingMove1"));
        floating.SetShowClose(true);
        QCOMPARE(floating.styleSheet(), sheet("PTFloatingClose2"));

        // An unknown type is stored but changes no picture.
        label.SetLabelType(3);
        QCOMPARE(label.labelType(), 3);
        // Move2 is left over from the enter sent while the type was 1. With type 3, neither the
        // leave nor the close mark below may replace it.
        QCOMPARE(label.styleSheet(), sheet("Move2"));
        pointer(&label, QEvent::Leave);
        label.SetShowClose(true);
        QCOMPARE(label.styleSheet(), sheet("Move2"));

        // The pictures are there to be drawn.
        for (const char* name : {"FloatingMove1", "PTFloatingClose2", "Move2", "MoveClose1"})
            QVERIFY2(QFile::exists(QStringLiteral(":/Floating/%1").arg(QLatin1String(name))), name);
    }

    // Tiles are 100 wide with gaps of 10, so each starts 110 after the one before. The content
    // ends one gap after the last: 780 + 100 + 10 = 890, and 1170 + 150 + 15 = 1335 at ratio 1.5.
    void pageLayout_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QList<int>>("xs");
        QTest::addColumn<QSize>("button");
        QTest::addColumn<int>("contentWidth");
        QTest::newRow("1.0") << 1.0 << QList<int>{10, 120, 230, 340, 450, 560, 670, 780} << QSize(100, 90)
                             << 890;
        QTest::newRow("1.5") << 1.5 << QList<int>{15, 180, 345, 510, 675, 840, 1005, 1170} << QSize(150, 135)
                             << 1335;
    }
    void pageLayout()
    {
        QFETCH(double, ratio);
        QFETCH(QList<int>, xs);
        Note_PageWidget page;
        page.InitWidget(ratio, texts(20, 500));
        // At ratio 1.5 this is 1336 by 163, cut from 1336.5 and 163.5. The width still holds the
        // 1335 pixels of the row.
        QCOMPARE(page.size(), QSize(int(891 * ratio), int(109 * ratio)));
        auto* ui = page.form();
        // Lists the tiles in their order on screen, which the x positions collected below must
        // follow.
        const QList<QPushButton*> order = {ui->Btn_White,   ui->Btn_Black,      ui->Btn_Chalk, ui->Btn_Music,
                                           ui->Btn_English, ui->Btn_Manuscript, ui->Btn_Graph, ui->Btn_JNote};
        QList<int> at;
        for (QPushButton* b : order) {
            at << b->x();
            QTEST(b->size(), "button");
            QCOMPARE(b->y(), int(10 * ratio));
        }
        QCOMPARE(at, xs);
        QCOMPARE(ui->label_Bar->styleSheet(),
                 QStringLiteral("background-color: rgba(255, 255, 255, 180);border-radius:%1;")
                     .arg(QString::number(10 * ratio)));
        // Until the first resize the content ends after the graph paper.
        QCOMPARE(ui->scrollAreaWidgetContents->width(),
                 int(ui->Btn_Graph->x() + ui->Btn_Graph->width() + 10 * ratio));
        // Showing the popup delivers its first resize. At ratio 1.0 that widens the content from
        // 670 + 100 + 10 = 780 to 890, taking in the last tile, so the earlier check has to stay
        // ahead of this line.
        page.show();
        QTEST(ui->scrollAreaWidgetContents->width(), "contentWidth");
        QCOMPARE(ui->label_Bar->size(), page.size());
        // The scroll area reaches the gap below the popup, so no scroll bar shows.
        QCOMPARE(ui->Scroll_Area->width(), page.width());
        QCOMPARE(ui->Scroll_Area->minimumHeight(), int(page.height() + page.bottomGap()));

        // Labels from the "Note List" texts, in the table's entries.
        QCOMPARE(ui->Btn_White->text(), QStringLiteral("text 502"));
        // Chalk stands third in the row but takes text index 9, and JNote takes index 10. The list
        // order and the screen order must not be mixed up.
        QCOMPARE(ui->Btn_Chalk->text(), QStringLiteral("text 509"));
        QCOMPARE(ui->Btn_JNote->text(), QStringLiteral("text 510"));
    }

    // At ratio 0.8 the gap starts as 2 * 0.8 = 1.6 and becomes 2.0 with the first resize. The
    // height is 109 * 0.8 cut to 87, so the content is then 85 high.
    void pageBottomGap()
    {
        Note_PageWidget page;
        page.InitWidget(0.8, texts(20, 500));
        QCOMPARE(page.bottomGap(), 1.6);
        // A hidden widget gets its resize event only when it is shown, so the new width takes
        // effect in the scroll area with show().
        page.resize(500, page.height());
        page.show();
        QCOMPARE(page.bottomGap(), 2.0);
        QCOMPARE(page.form()->scrollAreaWidgetContents->height(), page.height() - 2);
        QCOMPARE(page.form()->Scroll_Area->width(), 500);
    }

    // The row of eight tiles fills the popup without a scroll bar, at 100 %
    // and 200 %, and every kind's English name shows whole.
    void pagePopupShowsItsRowWhole_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("200 %") << 2.0;
    }
    void pagePopupShowsItsRowWhole()
    {
        QFETCH(double, ratio);
        // Eleven entries are needed because the labels are read by index up to 10. Indexes 0, 1
        // and 8 belong to no tile checked here and stay empty.
        QVector<QString> names(11);
        const char* const english[] = {nullptr,       nullptr,       "White board",      "Black board",
                                       "Music paper", "English paper", "Manuscript paper", "Graph paper",
                                       nullptr,       "Chalk board",   "Writing practice paper"};
        for (int i = 0; i < names.size(); ++i)
            names[i] = english[i] ? QString::fromLatin1(english[i]) : QString();
        Note_PageWidget page;
        page.InitWidget(ratio, names);
        page.SetButtonDatas();
        page.show();
        // Whether a scroll bar is visible means something only once the popup is on screen and
        // laid out, so the checks wait for that.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QScrollArea* area = page.form()->Scroll_Area;
        QVERIFY(!area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
        const QVector<CutText> cut = cutTexts(&page);
        QVERIFY2(cut.isEmpty(), qPrintable(describeCutTexts(cut)));
        // U+2026 is the ellipsis character. Looking for it in the text itself catches a label that
        // was shortened before it was given to the button.
        for (QPushButton* b : page.findChildren<QPushButton*>())
            QVERIFY2(!b->text().contains(QChar(0x2026)), qPrintable(b->text()));

        // Narrower than its row, it scrolls sideways only.
        page.resize(page.width() / 2, page.height());
        // The bar may appear only after further layout events, so the check is retried while the
        // event loop runs. The vertical bar is checked after that, once the layout has settled.
        QTRY_VERIFY(area->horizontalScrollBar()->isVisible());
        QVERIFY(!area->verticalScrollBar()->isVisible());
    }

    void pageButtons()
    {
        Note_PageWidget page;
        page.InitWidget(1.0, texts(20, 500));
        page.SetButtonDatas();
        // The second fill must replace the first, leaving eight rows, one for each tile.
        page.SetButtonDatas();
        QCOMPARE(page.buttonTable().rows().size(), 8);
        auto* ui = page.form();
        // These tiles carry their names as text, so the tooltip stays empty, and so does the tip
        // that GetBtnStyleSheet hands back.
        QVERIFY(ui->Btn_Music->toolTip().isEmpty());
        QString tip;
        const QString sheet = page.GetBtnStyleSheet(QStringLiteral("MusicNote"), tip);
        QVERIFY(tip.isEmpty());
        QCOMPARE(ui->Btn_Music->styleSheet(), sheet);
        // The whole sheet is compared, so even a space counts. Pressed and checked share picture
        // 3, which keeps a chosen tile looking pressed.
        QCOMPARE(sheet,
                 QStringLiteral(
                     "QPushButton { font: 75 bold 9pt Gulim; text-align:center bottom;padding-bottom:10;"
                     "color: black; border-image: url(:/Note/MusicNote1);}"
                     "QPushButton:hover { font: 75 bold 9pt Gulim; text-align:center bottom;"
                     "padding-bottom:10;color: white; border-image: url(:/Note/MusicNote2);}"
                     "QPushButton:pressed { font: 75 bold 9pt Gulim; text-align:center bottom;"
                     "padding-bottom:10;border-image: url(:/Note/MusicNote3);}"
                     "QPushButton:checked { font: 75 bold 9pt Gulim; border-image: "
                     "url(:/Note/MusicNote3);}"));
        // An unknown kind gives an empty sheet, not rules that point at pictures which do not
        // exist.
        QVERIFY(page.GetBtnStyleSheet(QStringLiteral("NoSuchKind"), tip).isEmpty());
        // Reads the pictures instead of testing that the paths exist, because a file that no image
        // plugin can decode would still leave the tile blank. The paths have no suffix, so the
        // reader has to recognise the format from the content.
        for (const char* image : {"WhiteBoard1", "ManuScriptH2", "JNote3"})
            QVERIFY2(!QImageReader(QStringLiteral(":/Note/%1").arg(QLatin1String(image))).read().isNull(),
                     image);

        QSignalSpy spy(&page, &Note_PageWidget::Signal_setPage);
        page.show();
        for (QPushButton* b : {ui->Btn_White, ui->Btn_Black, ui->Btn_Chalk, ui->Btn_Music, ui->Btn_English,
                               ui->Btn_Manuscript, ui->Btn_Graph, ui->Btn_JNote})
            b->click();
        QStringList kinds;
        for (const QList<QVariant>& args : spy)
            kinds << args.at(0).toString();
        // Each signal carries the kind's name as a string, the same word that GetBtnStyleSheet
        // takes as its key, as with MusicNote above.
        QCOMPARE(kinds, (QStringList{"WhiteBoard", "BlackBoard", "ChalkBoard", "MusicNote", "EnglishNote",
                                     "ManuScriptH", "GraphNote", "JNote"}));
        // Choosing a page must not close the popup; hiding it is left to whoever receives the
        // signal.
        QVERIFY(page.isVisible());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the slots.
QTEST_MAIN(TestMenuWidgets)
#include "tst_menu_widgets.moc"
