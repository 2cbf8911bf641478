// The side menu widget on its own: layout at a ratio, marks, the recording
// lock, what never shows, and the signal of every entry.

#include "core/language/LanguageTexts.h"
#include "panels/menu/MenuLayout.h"
#include "panels/menu/Note_MenuWidget.h"
#include "tests/panels/PanelTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// A child of a panel by its object name.
template <class T = QWidget> T* part(const QWidget* panel, const char* name)
{
    // The search goes through all descendants, so entries nested in the scroll contents are found
    // from the menu itself. The type has to match too: a label asked for as a QPushButton counts
    // as missing.
    T* w = panel->findChild<T*>(QString::fromLatin1(name));
    // qFatal ends the process, so callers can dereference the result without a check; a wrong name
    // stops the whole run, not just one test.
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Each test builds its own menu through make() and drops it at the end, so marks, locks and scroll
// positions can't leak from one test into the next.
class TestMenuWidget : public QObject
{
    Q_OBJECT

    static std::unique_ptr<Note_MenuWidget> make(double ratio, int height = 900)
    {
        // Four captions get a text of their own here, filed under the list that holds them: two in
        // Menu, one in Config, one in Hint. Btn_Open gets none, and layoutAtOneAndAHalf() counts
        // on its caption being empty.
        LanguageTexts texts = FullLengthTexts();
        texts.list(LangGroup::Menu)[LanguageTexts::indexOf(LangGroup::Menu, 826)] = QStringLiteral("Menu");
        texts.list(LangGroup::Menu)[LanguageTexts::indexOf(LangGroup::Menu, 810)] =
            QStringLiteral("Settings");
        texts.list(LangGroup::Config)[LanguageTexts::indexOf(LangGroup::Config, 323)] =
            QStringLiteral("Info");
        texts.list(LangGroup::Hint)[LanguageTexts::indexOf(LangGroup::Hint, 951)] = QStringLiteral("Window");
        auto m = std::make_unique<Note_MenuWidget>(nullptr);
        // The width is cut, not rounded: 245 * 1.5 = 367.5 gives 367, the number the layout test
        // expects.
        m->setGeometry(0, 0, int(245 * ratio), height);
        m->InitWidget(ratio, texts.m_lang_menu, texts.m_lang_config, texts.m_lang_savenote, texts.m_lang_hint,
                      QStringLiteral("Segoe UI"), 13);
        return m;
    }

private slots:
    void layoutAtOneAndAHalf()
    {
        auto m = make(1.5);
        // Rows are placed relative to their parent, the scroll contents, so y = 63 can be smaller
        // than the 112 at which the scroll area starts in the menu. The row is 8 narrower than the
        // menu's 367.
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Open")->geometry(), QRect(0, 63, 359, 60));
        QCOMPARE(part<QWidget>(m.get(), "line_1")->y(), 280);
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Exit")->y(), 1004);
        QCOMPARE(part<QScrollArea>(m.get(), "Scroll_Area")->geometry(), QRect(0, 112, 367, 900 - 112));
        // The contents end 20 below the last row: 1004 + 60 + 20 = 1084. That is more than the 900
        // - 112 = 788 the scroll area has, so Btn_Exit is reached only by scrolling.
        QCOMPARE(part<QWidget>(m.get(), "scrollAreaWidgetContents")->height(), 1004 + 60 + 20);
        QCOMPARE(part<QLabel>(m.get(), "label_Menu")->text(), QStringLiteral("Menu"));
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Config")->text(), QStringLiteral("Settings"));
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Info")->text(), QStringLiteral("Info"));
        QCOMPARE(part<QPushButton>(m.get(), "Btn_WindowMode")->text(), QStringLiteral("Window"));
        QVERIFY(part<QPushButton>(m.get(), "Btn_Open")
                    ->text()
                    .isEmpty()); // a missing text leaves the caption empty
        // The pictures keep their own size; the window-mode one is forced.
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Save")->iconSize(), QSize(36, 36));
        // 54 is 36 * 1.5, so this icon follows the ratio while Btn_Save stays at 36 at the same
        // ratio.
        QCOMPARE(part<QPushButton>(m.get(), "Btn_WindowMode")->iconSize(), QSize(54, 54));

        // A resize re-places the frame; the entries stay.
        m->show();
        // The menu has to be shown before this: Qt holds back the resize event of a hidden widget
        // until it is shown, and the checks below read the geometry right away.
        m->resize(m->width(), 700);
        QCOMPARE(part<QScrollArea>(m.get(), "Scroll_Area")->geometry(), QRect(0, 112, 367, 700 - 112));
        QCOMPARE(part<QLabel>(m.get(), "label_backColor")->geometry(), QRect(0, 0, 367, 700));
        QCOMPARE(part<QPushButton>(m.get(), "Btn_Exit")->y(), 1004);
    }

    void rowsEndInsideTheScrollContents_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("100 %") << 1.0;
        QTest::newRow("150 %") << 1.5;
        QTest::newRow("200 %") << 2.0;
    }

    // A row wider than the scroll contents loses its right end, where the
    // arrow of an entry that opens a panel is drawn.
    void rowsEndInsideTheScrollContents()
    {
        QFETCH(double, ratio);
        auto m = make(ratio);
        m->show();
        const QWidget* contents = part<QWidget>(m.get(), "scrollAreaWidgetContents");
        for (const MenuLayout::Row& row : MenuLayout::rows(ratio)) {
            const QWidget* w = part<QWidget>(m.get(), qPrintable(row.object));
            // x = 0 together with the full width puts the right end exactly on the edge of the
            // contents; a narrower row fails as well as a wider one.
            QVERIFY2(w->x() == 0 && w->width() == contents->width(), qPrintable(row.object));
        }
    }

    void hiddenPartsNeverShow()
    {
        auto m = make(1.0);
        // isVisible() is false for a child while its window is hidden, so without show() the
        // checks in the loop would pass for nothing.
        m->show();
        for (QWidget* w : std::initializer_list<QWidget*>{
                 part<QPushButton>(m.get(), "Btn_IWB"),
                 part<QWidget>(m.get(), "Frame_Logo"), part<QPushButton>(m.get(), "Btn_MenuClose"),
                 part<QWidget>(m.get(), "line_3"), part<QLabel>(m.get(), "label_OfficeNext"),
                 part<QLabel>(m.get(), "label_ImageLoadNext"), part<QLabel>(m.get(), "label_PageExportNext"),
                 part<QLabel>(m.get(), "label_MultiWriteNext"), part<QLabel>(m.get(), "label_UploadNext"),
                 part<QLabel>(m.get(), "label_ConfigNext"), part<QLabel>(m.get(), "label_InfoNext")})
            QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
        // These two entries show although their Next labels don't, which also proves that the menu
        // itself was up during the loop.
        QVERIFY(part<QPushButton>(m.get(), "Btn_ImageLoad")->isVisible());
        QVERIFY(part<QPushButton>(m.get(), "Btn_Upload")->isVisible());
    }

    void marksAndHide()
    {
        // A height of 400 leaves too little room for the list, so the scroll bar gets a range; the
        // scroll check further down needs a maximum above 0.
        auto m = make(1.0, 400);
        m->show();
        part<QPushButton>(m.get(), "Btn_Config")->click();
        part<QPushButton>(m.get(), "Btn_Info")->click();
        QVERIFY(part<QPushButton>(m.get(), "Btn_Info")->isChecked());
        QVERIFY(!part<QPushButton>(m.get(), "Btn_Config")->isChecked());
        // A second click on the marked entry leaves it marked.
        part<QPushButton>(m.get(), "Btn_Info")->click();
        QVERIFY(part<QPushButton>(m.get(), "Btn_Info")->isChecked());
        QVERIFY(!part<QPushButton>(m.get(), "Btn_Save")->isCheckable());
        // A name that matches no entry clears the mark instead of keeping the old one.
        m->SetCheckedItem(QStringLiteral("nothing"));
        QVERIFY(!part<QPushButton>(m.get(), "Btn_Info")->isChecked());

        part<QPushButton>(m.get(), "Btn_Info")->click();
        part<QScrollArea>(m.get(), "Scroll_Area")
            ->verticalScrollBar()
            ->setValue(part<QScrollArea>(m.get(), "Scroll_Area")->verticalScrollBar()->maximum());
        // Makes sure the list really moved; from 0 the last comparison would hold without any
        // reset.
        QVERIFY(part<QScrollArea>(m.get(), "Scroll_Area")->verticalScrollBar()->value() > 0);
        QSignalSpy hidden(m.get(), &Note_MenuWidget::Signal_Hide);
        m->hide();
        QCOMPARE(hidden.count(), 1);
        // By the time hide() returns, the mark is gone and the list is back at its top.
        QVERIFY(!part<QPushButton>(m.get(), "Btn_Info")->isChecked());
        QCOMPARE(part<QScrollArea>(m.get(), "Scroll_Area")->verticalScrollBar()->value(), 0);
    }

    void recordingLock()
    {
        auto m = make(1.0);
        m->SetRecordingLock(true);
        for (QWidget* w : std::initializer_list<QWidget*>{
                 part<QPushButton>(m.get(), "Btn_NewLecture"), part<QPushButton>(m.get(), "Btn_Open"),
                 part<QPushButton>(m.get(), "Btn_Save"), part<QPushButton>(m.get(), "Btn_SaveAs"),
                 part<QPushButton>(m.get(), "Btn_PageExport"), part<QPushButton>(m.get(), "Btn_WindowMode"),
                 part<QPushButton>(m.get(), "Btn_Config"), part<QPushButton>(m.get(), "Btn_Exit")})
            QVERIFY2(!w->isEnabled(), qPrintable(w->objectName()));
        // The lock works entry by entry, not on the menu as a whole: a disabled menu would disable
        // these four too.
        for (QWidget* w : std::initializer_list<QWidget*>{
                 part<QPushButton>(m.get(), "Btn_Office"), part<QPushButton>(m.get(), "Btn_ImageLoad"),
                 part<QPushButton>(m.get(), "Btn_MultiWrite"), part<QPushButton>(m.get(), "Btn_Info")})
            QVERIFY2(w->isEnabled(), qPrintable(w->objectName()));
        m->SetRecordingLock(false);
        QVERIFY(part<QPushButton>(m.get(), "Btn_Exit")->isEnabled() &&
                part<QPushButton>(m.get(), "Btn_Config")->isEnabled());
    }

    void everyEntrySignals()
    {
        auto m = make(1.0);
        using W = Note_MenuWidget;
        // One row per entry: the button, the signal a click must emit, and the entry that must be
        // marked afterwards. A null mark means that nothing is asked about marking.
        const struct {
            const char* button;
            void (W::*signal)();
            const char* mark;
        } rows[] = {{"Btn_NewLecture", &W::Signal_NewLecture, nullptr},
                    {"Btn_Open", &W::Signal_OpenFile, nullptr},
                    {"Btn_Save", &W::Signal_SaveFile, nullptr},
                    {"Btn_SaveAs", &W::Signal_SaveAsFile, nullptr},
                    {"Btn_Office", &W::Signal_PDFLoadWidget, "Btn_Office"},
                    {"Btn_ImageLoad", &W::Signal_ImageLoadWidget, "Btn_ImageLoad"},
                    {"Btn_PageExport", &W::Signal_PageExportWidget, "Btn_PageExport"},
                    {"Btn_WindowMode", &W::Signal_WindowMode, nullptr},
                    {"Btn_MultiWrite", &W::Signal_MultiWrite, "Btn_MultiWrite"},
                    {"Btn_Upload", &W::Signal_ContentsUpload, "Btn_Upload"},
                    {"Btn_Config", &W::Signal_ConfigWidget, "Btn_Config"},
                    {"Btn_Info", &W::Signal_InfoWidget, "Btn_Info"},
                    {"Btn_Exit", &W::Signal_QuendaClose, nullptr}};
        for (const auto& r : rows) {
            // A new spy per row starts at 0, so a count of 1 rules out both a missing signal and
            // one emitted twice.
            QSignalSpy spy(m.get(), r.signal);
            // click() works on a button that isn't shown but does nothing on a disabled one, so
            // the entries must be enabled in a fresh menu.
            m->entry(QString::fromLatin1(r.button))->click();
            QVERIFY2(spy.count() == 1, r.button);
            if (r.mark)
                QVERIFY2(m->entry(QString::fromLatin1(r.mark))->isChecked(), r.mark);
        }
        // Btn_MenuClose never shows, so the test calls BtnMenuClose() directly.
        QSignalSpy close(m.get(), &W::Signal_NoteMenu);
        m->BtnMenuClose();
        QCOMPARE(close.count(), 1);
    }
};

QTEST_MAIN(TestMenuWidget)
#include "tst_menu_widget.moc"
