/*
 * Drives a floating toolbar through its public calls, button clicks and hand-made mouse and hover
 * events, then checks the signals, check states, pictures and geometry that result. Before each
 * test a fresh bar is built inside a parent widget and put into one known state: pen and first
 * colour checked, undo disabled, placed at (200, 100). The bar is handed a pointer to the shared
 * settings object, so a test can still change a setting after the bar exists.
 */
#include "toolbar/Note_FloatingWidgetNew.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"

#include <QApplication>
#include <QImageReader>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>

using namespace FloatingLayout;

namespace
{

QImage iconImage(QAbstractButton* b)
{
    return b->icon().pixmap(b->iconSize()).toImage().convertToFormat(QImage::Format_ARGB32);
}

// The picture a button of that size should show: the SVG rendered at the size,
// or a raster picture of the main window's set scaled to it.
QImage svgImage(const QString& path, QSize size)
{
    QImage image = iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size).toImage();
    // A null result from the SVG renderer leads to the raster reader, which scales while reading.
    // If that fails too the image stays null, and two null images compare equal, so startState()
    // checks for two of its pictures that they really load.
    if (image.isNull()) {
        QImageReader reader(path);
        reader.setScaledSize(size);
        image = reader.read();
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Delivers the event straight to the widget and returns after it is handled. The global position
// is worked out at the moment of sending, so once the bar has moved, the same local point stands
// for a different place on the screen.
void sendMouse(QWidget* w, QEvent::Type type, QPoint local)
{
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent ev(type, local, w->mapToGlobal(local), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &ev);
}

} // namespace

class TestFloatingBar : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> parent;
    // Owned by the parent widget through Qt's object tree; each makeBar() call replaces the parent
    // and so deletes the previous bar.
    Note_FloatingWidgetNew* bar = nullptr;
    // Outlives the single bars, so what one test sets would reach the next; init() and makeBar()
    // therefore set the fields used here again.
    ConfigInfo config;

    // The main window's set-up sequence.
    void makeBar(double ratio, bool camera = true)
    {
        parent = std::make_unique<QWidget>();
        parent->resize(1280, 800);
        config.use_preview_recScreen = camera;
        bar = new Note_FloatingWidgetNew(parent.get());
        bar->InitWidget(ratio, {}, {}, &config, false);
        bar->OptSetWidget(200, 100, 5);
        // Each hint text carries its index plus 900, so a tooltip shows which entry the button
        // took: "Hint 975" on undo is entry 75.
        QVector<QString> hint(129);
        for (int i = 0; i < hint.size(); ++i)
            hint[i] = QStringLiteral("Hint %1").arg(900 + i);
        bar->SetButtonDatas({}, {}, {}, hint, 1, 1, 1, 0, 12, 3);
        // The three calls have separate number codes: 1 is the pen for SetBtnChecked(), the first
        // colour for SetColorBtnChecked() and undo for SetBtnDisable().
        bar->SetBtnChecked(1, true);
        bar->SetColorBtnChecked(1);
        bar->SetBtnDisable(1, true);
    }
    QPushButton* b(Item item) const { return bar->Button(item); }

private slots:
    void init()
    {
        config.floating_move = false;
        makeBar(1.0);
    }

    // Picture names carry their state as a last digit: 3 for a checked button, 1 for a plain one,
    // and none for the disabled undo button.
    void startState()
    {
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(bar->isColorBtnChecked(1));
        QVERIFY(!bar->isColorBtnChecked(2));
        QVERIFY(!bar->isColorBtnChecked(3));
        QVERIFY(!b(Undo)->isEnabled());
        QVERIFY(!b(Prev)->isEnabled());
        QCOMPARE(b(Undo)->toolTip(), QStringLiteral("Hint 975"));
        QCOMPARE(b(Prev)->focusPolicy(), Qt::NoFocus);
        QCOMPARE(iconImage(b(Pen)), svgImage(":/Pen/FreePenChk3", QSize(40, 40)));
        QCOMPARE(iconImage(b(Col2)), svgImage(":/Color/ColorR1", QSize(40, 40)));
        QCOMPARE(iconImage(b(Undo)), svgImage(":/MainBtn/Undo", QSize(40, 40)));
        QVERIFY(!svgImage(":/MainBtn/Undo", QSize(40, 40)).isNull());
        QVERIFY(!svgImage(":/Pen/FreePenChk3", QSize(40, 40)).isNull());
    }

    // Sizes are scaled and truncated: the page button's icon is 17 at ratio 1, and 17 x 1.5 = 25.5
    // gives 25, while 40 becomes 60.
    void styleAtRatio15()
    {
        makeBar(1.5);
        QCOMPARE(b(Prev)->iconSize(), QSize(25, 25));
        QVERIFY(b(Prev)->styleSheet().contains("rgba(0,0,0,178)"));
        QVERIFY(b(Prev)->styleSheet().contains("border-radius: 6px;"));
        QCOMPARE(b(Env)->iconSize(), QSize(36, 36));
        QCOMPARE(b(Select)->iconSize(), QSize(60, 60));
        QVERIFY(b(Select)->styleSheet().contains("transparent"));
        QVERIFY(!b(Select)->icon().isNull());
        QCOMPARE(b(Select)->cursor().shape(), Qt::ArrowCursor);
        QCOMPARE(bar->size(), QSize(157, 698));
    }

    void missingKeyKeepsTooltip()
    {
        b(Zoom)->setToolTip("kept");
        bar->SetBtnStyle(b(Zoom), 40, 40, "NoSuchKey", 1);
        QVERIFY(b(Zoom)->icon().isNull());
        QCOMPARE(b(Zoom)->toolTip(), QStringLiteral("kept"));
    }

    void disableAndEnable()
    {
        bar->SetBtnChanged(3, "PreviewHide");
        const QIcon marker(QPixmap(8, 8));
        b(PreviewSH)->setIcon(marker);
        bar->SetBtnDisable(4, false); // already enabled: untouched
        QCOMPARE(b(PreviewSH)->icon().cacheKey(), marker.cacheKey());
        bar->SetBtnDisable(4, true);
        QVERIFY(!b(PreviewSH)->isEnabled());
        QCOMPARE(iconImage(b(PreviewSH)), svgImage(":/MainBtn/PreviewHide", QSize(40, 40)));
        bar->SetBtnDisable(4, false);
        QVERIFY(b(PreviewSH)->isEnabled());
        QCOMPARE(iconImage(b(PreviewSH)), svgImage(":/MainBtn/PreviewHide1", QSize(40, 40)));
    }

    void buttonSignals_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<QByteArray>("signal");
        QTest::addColumn<QVariantList>("args");
        // The bar sits at (200, 100); positions are button corners in the parent.
        QTest::newRow("pen") << int(Pen) << QByteArray("Signal_Pen(int,int)") << QVariantList{233, 171};
        // The eraser lies at (33, 201) inside the bar, so with the bar at (200, 100) its signal
        // carries (233, 301).
        QTest::newRow("eraser") << int(Erase) << QByteArray("Signal_Erase(int,int)")
                                << QVariantList{233, 301};
        QTest::newRow("undo") << int(Undo) << QByteArray("Signal_Undo(int,int)") << QVariantList{233, 341};
        QTest::newRow("record") << int(Record) << QByteArray("Signal_Record(int,int)")
                                << QVariantList{233, 489};
        QTest::newRow("add menu") << int(AddMenu) << QByteArray("Signal_AddMenu(int,int)")
                                  << QVariantList{233, 381};
        QTest::newRow("select") << int(Select) << QByteArray("Signal_OptNewSelectBtn(int,QString)")
                                << QVariantList{233, "ekSelect"};
        QTest::newRow("preview") << int(PreviewSH) << QByteArray("Signal_PreviewSH(bool)")
                                 << QVariantList{true};
        QTest::newRow("capture") << int(Capture) << QByteArray("Signal_Capture()") << QVariantList{};
        QTest::newRow("pause") << int(RecPause) << QByteArray("Signal_RecordPause()") << QVariantList{};
        QTest::newRow("window mode") << int(WinMode) << QByteArray("Signal_WinMode()") << QVariantList{};
        QTest::newRow("settings") << int(Env) << QByteArray("sig_env()") << QVariantList{};
        QTest::newRow("file settings") << int(FileEnv) << QByteArray("sig_file_env()") << QVariantList{};
        QTest::newRow("next") << int(Next) << QByteArray("sig_next()") << QVariantList{};
        QTest::newRow("page list") << int(PageList) << QByteArray("sig_pagelist()") << QVariantList{};
        QTest::newRow("page add") << int(PageAdd) << QByteArray("sig_pageadd()") << QVariantList{};
    }

    void buttonSignals()
    {
        QFETCH(int, item);
        QFETCH(QByteArray, signal);
        QFETCH(QVariantList, args);
        // The leading "2" is what Qt's SIGNAL() macro puts before a signature, needed here because
        // the signal comes from the data row as text. A signature the bar does not have makes the
        // spy invalid.
        QSignalSpy spy(bar, QByteArray("2" + signal).constData());
        QVERIFY(spy.isValid());
        bar->SetBtnDisable(1, false); // undo starts disabled
        b(Item(item))->click();
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first(), args);
    }

    // Expands first because the figure button is hidden in the collapsed bar. Each click must send
    // its signal once and take the check away from the tool that had it.
    void figureAndZoomCheckAfterSignal()
    {
        bar->OptExpandMenu();
        QSignalSpy figure(bar, &Note_FloatingWidgetNew::Signal_Figure);
        QSignalSpy zoom(bar, &Note_FloatingWidgetNew::Signal_Zoom);
        b(Figure)->click();
        QCOMPARE(figure.count(), 1);
        QVERIFY(bar->isFigureBtnChecked() && !bar->isPenBtnChecked());
        b(Zoom)->click();
        QCOMPARE(zoom.count(), 1);
        QVERIFY(b(Zoom)->isChecked() && !bar->isFigureBtnChecked());
    }

    // Qt toggles a checkable button before it reports the click. The first press therefore shows
    // the pen checked during the signal; the second has just unchecked it, so a receiver sees
    // false and can tell a repeated press from a new choice. The bar checks the pen again
    // afterwards.
    void penCheckStateDuringSignal()
    {
        QVector<bool> seen;
        connect(bar, &Note_FloatingWidgetNew::Signal_Pen, this, [&] { seen << bar->isPenBtnChecked(); });
        bar->SetBtnChecked(2, true);
        b(Pen)->click(); // a first press: selects
        b(Pen)->click(); // the current tool again: opens the popup
        QCOMPARE(seen, (QVector<bool>{true, false}));
        QVERIFY(bar->isPenBtnChecked());
        QVERIFY(!bar->isEraseBtnChecked());
    }

    // The pen button gets its check back after a repeated press; the eraser relies on the receiver
    // of its signal for that. Only a spy listens here, so the button ends unchecked.
    void eraserLeavesCheckToMainWindow()
    {
        QSignalSpy erase(bar, &Note_FloatingWidgetNew::Signal_Erase);
        b(Erase)->click();
        b(Erase)->click();
        QCOMPARE(erase.count(), 2);
        QVERIFY(!bar->isEraseBtnChecked()); // toggled twice by Qt, never re-checked
    }

    // A position in the signal asks for a popup and (0, 0) means a plain switch. The first colour
    // button is at (33, 116) in the bar, which gives (233, 216). takeFirst() empties the spies as
    // the test goes, so the later checks see only newer signals.
    void colourPair()
    {
        QSignalSpy c1(bar, &Note_FloatingWidgetNew::Signal_Color1);
        QSignalSpy c2(bar, &Note_FloatingWidgetNew::Signal_Color2);
        b(Col1)->click(); // the active colour again: popup at the button
        QCOMPARE(c1.count(), 1);
        QCOMPARE(c1.takeFirst(), (QVariantList{233, 216}));
        QVERIFY(bar->isColorBtnChecked(1) && !bar->isColorBtnChecked(2));

        b(Col2)->click(); // the other colour: switch without popup
        QCOMPARE(c2.takeFirst(), (QVariantList{0, 0}));
        QVERIFY(bar->isColorBtnChecked(2) && !bar->isColorBtnChecked(1));
        QCOMPARE(iconImage(b(Col2)), svgImage(":/Color/ColorR3", QSize(40, 40)));
        QCOMPARE(iconImage(b(Col1)), svgImage(":/Color/ColorW1", QSize(40, 40)));

        bar->KeyBtnClick(3); // swap back
        QCOMPARE(c1.takeFirst(), (QVariantList{0, 0}));
        QVERIFY(bar->isColorBtnChecked(1));

        b(Col1)->setChecked(false);
        bar->KeyBtnClick(3); // neither checked: nothing
        QVERIFY(c1.isEmpty() && c2.isEmpty());
    }

    // Turning selection off goes back to the tool used before it. The eraser is checked first so
    // that a fixed return to the pen would fail; moveAllOffRestoresPen() covers the pen.
    void selectOffRestoresEraser()
    {
        bar->SetBtnChecked(2, true);
        QSignalSpy select(bar, &Note_FloatingWidgetNew::Signal_OptNewSelectBtn);
        QSignalSpy erase(bar, &Note_FloatingWidgetNew::Signal_Erase);
        b(Select)->click();
        QCOMPARE(select.count(), 1);
        QCOMPARE(select.first().at(1).toString(), QStringLiteral("ekSelect"));
        QVERIFY(bar->isSelectBtnChecked() && !bar->isEraseBtnChecked());
        b(Select)->click();
        QCOMPARE(erase.count(), 1);
        QVERIFY(bar->isEraseBtnChecked() && !bar->isSelectBtnChecked());
    }

    void moveAllOffRestoresPen()
    {
        QSignalSpy select(bar, &Note_FloatingWidgetNew::Signal_OptNewSelectBtn);
        QSignalSpy pen(bar, &Note_FloatingWidgetNew::Signal_Pen);
        bar->KeyBtnClick(7);
        QVERIFY(bar->isMoveAllBtnChecked() && !bar->isPenBtnChecked());
        QCOMPARE(select.first().at(1).toString(), QStringLiteral("ekMoveAll"));
        bar->KeyBtnClick(7);
        QCOMPARE(pen.count(), 1);
        QVERIFY(bar->isPenBtnChecked() && !bar->isMoveAllBtnChecked());
    }

    // The key numbers are 2 for the pen, 4 for the eraser and 6 for undo. The two tool keys send
    // (0, 0) in place of a button position.
    void keyCommands()
    {
        QSignalSpy pen(bar, &Note_FloatingWidgetNew::Signal_Pen);
        QSignalSpy erase(bar, &Note_FloatingWidgetNew::Signal_Erase);
        QSignalSpy undo(bar, &Note_FloatingWidgetNew::Signal_Undo);
        bar->KeyBtnClick(4);
        QCOMPARE(erase.takeFirst(), (QVariantList{0, 0}));
        QVERIFY(bar->isEraseBtnChecked());
        bar->KeyBtnClick(2);
        QCOMPARE(pen.takeFirst(), (QVariantList{0, 0}));
        QVERIFY(bar->isPenBtnChecked());
        bar->KeyBtnClick(6); // undo is disabled at start
        QCOMPARE(undo.count(), 0);
        bar->SetBtnDisable(1, false);
        bar->KeyBtnClick(6);
        QCOMPARE(undo.count(), 1);
        bar->KeyBtnClick(11);
        QCOMPARE(pen.count() + erase.count(), 0);
    }

    void typesAndPictures()
    {
        bar->SetPenType(4);
        QCOMPARE(bar->GetPenType(), 4);
        const qint64 before = b(Pen)->icon().cacheKey();
        bar->SetBtnChecked(1, true);
        QCOMPARE(b(Pen)->icon().cacheKey(), before);

        // A type chosen for a tool not in use keeps its button plain: only the
        // checked tool shows the pressed picture.
        bar->SetFigureType(8);
        QVERIFY(!bar->isFigureBtnChecked());
        QCOMPARE(iconImage(b(Figure)), svgImage(":/Figure/FigureDotLineExt1", QSize(40, 40)));
        bar->SetBtnChecked(5, true);
        QCOMPARE(iconImage(b(Figure)), svgImage(":/Figure/FigureDotLineExt3", QSize(40, 40)));
        bar->SetEraseType(2);
        bar->SetBtnChecked(2, true);
        QCOMPARE(iconImage(b(Erase)), svgImage(":/Eraser/FreeEraserChk3", QSize(40, 40)));
        bar->SetBtnChanged(1, "BtnNextPage");
        QCOMPARE(iconImage(b(Next)), svgImage(":/Env/BtnNextPage", QSize(17, 17)));
        // The new colour appears in its pressed form, digit 3, although the test never selects the
        // second colour.
        bar->SetColorIcon(2, "ColorGn");
        QCOMPARE(iconImage(b(Col2)), svgImage(":/Color/ColorGn3", QSize(40, 40)));
    }

    // Hover pictures end in 2 for the select button and in _Over for the page list button; leaving
    // select puts digit 1 back.
    void hover()
    {
        QEvent enter(QEvent::HoverEnter);
        QApplication::sendEvent(b(Pen), &enter); // checked: keeps the pressed picture
        QCOMPARE(iconImage(b(Pen)), svgImage(":/Pen/FreePenChk3", QSize(40, 40)));
        QApplication::sendEvent(b(Select), &enter);
        QCOMPARE(iconImage(b(Select)), svgImage(":/MainBtn/Select2", QSize(40, 40)));
        QEvent leave(QEvent::HoverLeave);
        QApplication::sendEvent(b(Select), &leave);
        QCOMPARE(iconImage(b(Select)), svgImage(":/MainBtn/Select1", QSize(40, 40)));
        QApplication::sendEvent(b(PageList), &enter);
        QCOMPARE(iconImage(b(PageList)), svgImage(":/Env/BtnPageList_Over", QSize(17, 17)));
    }

    void layoutAndExpand()
    {
        QCOMPARE(bar->pos(), QPoint(200, 100));
        QCOMPARE(bar->size(), QSize(106, 466));
        QCOMPARE(b(Select)->geometry(), QRect(33, 31, 40, 40));
        QVERIFY(!bar->IsExpanded());
        // The parent is never shown, so isVisible() would be false throughout; isVisibleTo() tells
        // whether the item would appear with the bar.
        QVERIFY(b(PreviewSH)->isVisibleTo(bar));
        QVERIFY(!b(Figure)->isVisibleTo(bar));
        // The add menu's button under undo, in both forms of the bar.
        QCOMPARE(b(AddMenu)->geometry(), QRect(33, 281, 40, 28));
        QVERIFY(b(AddMenu)->isVisibleTo(bar));

        parent->resize(1000, 600);
        // The expanded bar is 586 high, so from y = 150 it would reach 736 in a parent 600 high
        // and is moved up to 600 - 586 = 14. The redo signal carries the undo button's corner at
        // its new place: 100 + 33 = 133 and 14 + 241 = 255.
        bar->move(100, 150);
        QSignalSpy hideAll(bar, &Note_FloatingWidgetNew::Signal_WidgetHideAll);
        QSignalSpy redo(bar, &Note_FloatingWidgetNew::Signal_RedoWidgetMove);
        bar->OptExpandMenu();
        QVERIFY(bar->IsExpanded());
        QCOMPARE(bar->size(), QSize(106, 586));
        QCOMPARE(bar->pos(), QPoint(100, 14)); // pushed up to stay inside
        QCOMPARE(hideAll.count(), 1);
        QCOMPARE(redo.last(), (QVariantList{133, 14 + 241}));
        QCOMPARE(iconImage(b(MinMax)), svgImage(":/Floating/HideArrow1", QSize(40, 28)));
        bar->OptExpandMenu();
        QVERIFY(!bar->IsExpanded());
        QCOMPARE(bar->size(), QSize(106, 466));
    }

    void recordingColumn()
    {
        makeBar(1.0, false);
        bar->move(200, 100);
        // The last argument switches the recording state: true shows the pause button, time and
        // level and disables settings until the call with false.
        bar->RecBtnRelocation(2, false, true);
        QCOMPARE(bar->pos(), QPoint(200, 100));
        auto* time = bar->findChild<QLabel*>(QStringLiteral("label_RectimeInfo"));
        auto* level = bar->findChild<QProgressBar*>(QStringLiteral("progressBar_Mic"));
        QVERIFY(time && level);
        QVERIFY(b(RecPause)->isVisibleTo(bar));
        QVERIFY(time->isVisibleTo(bar));
        QVERIFY(level->isVisibleTo(bar));
        // QRect::bottom() is top + height - 1. The record button covers 389 to 428 and the time
        // label starts at 429; the pause button ends at 388, so the strict comparisons hold for
        // items that touch.
        QVERIFY(time->geometry().top() > b(Record)->geometry().bottom());
        QVERIFY(b(RecPause)->geometry().bottom() < b(Record)->geometry().top());
        QVERIFY(!b(Env)->isEnabled());
        QVERIFY(!b(PreviewSH)->isVisibleTo(bar));
        bar->SetRecTimeInfo(QStringLiteral("0:05:07"));
        bar->SetRecordMicLevel(40);
        QCOMPARE(time->text(), QStringLiteral("0:05:07"));
        QCOMPARE(level->value(), 40);
        // Expanding keeps the recording items.
        bar->OptExpandMenu();
        QVERIFY(b(RecPause)->isVisibleTo(bar));
        bar->RecBtnRelocation(2, false, false);
        QVERIFY(b(Env)->isEnabled());
        QVERIFY(!b(RecPause)->isVisibleTo(bar));
        QVERIFY(!time->isVisibleTo(bar));
        QVERIFY(!level->isVisibleTo(bar));
    }

    // Leaving out the 40 high preview button shortens the bar from 466 to 426 and lifts the record
    // button from 389 to 349.
    void withoutCamera()
    {
        makeBar(1.0, false);
        QVERIFY(!b(PreviewSH)->isVisibleTo(bar));
        QCOMPARE(bar->size(), QSize(106, 426));
        QCOMPARE(b(Record)->geometry().y(), 349);
    }

    // A move of 10 pixels is too short to start a drag, so the release still counts as a click and
    // the bar stays put.
    void shortPressIsAClick()
    {
        QSignalSpy pen(bar, &Note_FloatingWidgetNew::Signal_Pen);
        sendMouse(b(Pen), QEvent::MouseButtonPress, QPoint(10, 10));
        sendMouse(b(Pen), QEvent::MouseMove, QPoint(20, 10));
        sendMouse(b(Pen), QEvent::MouseButtonRelease, QPoint(20, 10));
        QCOMPARE(pen.count(), 1);
        QCOMPARE(bar->pos(), QPoint(200, 100));
    }

    // init() has switched the glide off. The pointer moves are local to the button, which travels
    // with the bar: 100 below the press takes the bar from 100 to 200, and 500 below would then
    // take it to 700, past the limit of 800 - 466 = 334. The drag must also swallow the click and
    // still leave the button unpressed.
    void dragWithoutGlide()
    {
        QSignalSpy pen(bar, &Note_FloatingWidgetNew::Signal_Pen);
        QSignalSpy hideAll(bar, &Note_FloatingWidgetNew::Signal_WidgetHideAll);
        QSignalSpy glide(bar, &Note_FloatingWidgetNew::Signal_Animation_Move);
        sendMouse(b(Pen), QEvent::MouseButtonPress, QPoint(10, 10));
        sendMouse(b(Pen), QEvent::MouseMove, QPoint(10, 110));
        QCOMPARE(bar->pos(), QPoint(200, 200));
        sendMouse(b(Pen), QEvent::MouseMove, QPoint(10, 510)); // past the bottom
        sendMouse(b(Pen), QEvent::MouseButtonRelease, QPoint(10, 10));
        QCOMPARE(hideAll.count(), 1);
        QCOMPARE(pen.count(), 0);
        QCOMPARE(glide.count(), 0);
        QCOMPARE(bar->pos(), QPoint(200, 800 - 466));
        QVERIFY(!b(Pen)->isDown());
    }

    // The last step before the release decides, compared with the glide distance of 5: 3 is too
    // short, while -8 counts by its length, 8.
    void glideOnRelease_data()
    {
        QTest::addColumn<int>("lastStep");
        QTest::addColumn<bool>("glides");
        QTest::newRow("pointer at rest") << 3 << false;
        QTest::newRow("pointer moving") << -8 << true;
    }

    void glideOnRelease()
    {
        QFETCH(int, lastStep);
        QFETCH(bool, glides);
        config.floating_move = true;
        QSignalSpy glide(bar, &Note_FloatingWidgetNew::Signal_Animation_Move);
        sendMouse(b(Pen), QEvent::MouseButtonPress, QPoint(10, 10));
        // This is 60 to the left of the press, so the bar goes from 200 to 140. The second move is
        // measured from the button's new place, which gives 140 - 8 = 132 in the gliding row, left
        // of the start at 200, so the target is the left edge.
        sendMouse(b(Pen), QEvent::MouseMove, QPoint(-50, 10));
        sendMouse(b(Pen), QEvent::MouseMove, QPoint(10 + lastStep, 10));
        sendMouse(b(Pen), QEvent::MouseButtonRelease, QPoint(10 + lastStep, 10));
        QCOMPARE(glide.count(), glides ? 1 : 0);
        if (glides) {
            QCOMPARE(glide.first().at(0).toPoint(), QPoint(200, 100));
            QCOMPARE(glide.first().at(1).toPoint(), QPoint(200 - 60 + lastStep, 100));
            const QPoint target = GlideTarget(glide.first().at(0).toPoint(), glide.first().at(1).toPoint(),
                                              parent->width(), bar->width());
            QCOMPARE(target, QPoint(2, 100));
        }
    }

    void glideSettings()
    {
        QCOMPARE(bar->GetGlideDistance(), 5.0);
        QCOMPARE(bar->GetGlideDuration(), 250);
        bar->slot_floatingmenu_apply(20, 500);
        QCOMPARE(bar->GetGlideDistance(), 20.0);
        QCOMPARE(bar->GetGlideDuration(), 500);
    }
};

QTEST_MAIN(TestFloatingBar)
#include "tst_floating.moc"
