// The configuration hub: its places, marks, the scroll-bar allowance after a
// resize, and the reset that only a Yes sends.

#include "core/language/LanguageTexts.h"
#include "panels/config/ConfigLayout.h"
#include "panels/config/Note_ConfigWidget.h"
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
    // findChild goes through the whole subtree and matches the type as well as the name, so a name
    // carried by a child of another class also ends the run. Callers can therefore use the result
    // without a null check.
    T* w = panel->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Stands in for the hub with the reset question answered in advance: the override keeps the text
// it was asked with and returns a preset answer, so the reset runs from click to signal with
// nobody at the screen.
class AnsweredHub : public Note_ConfigWidget
{
public:
    // Starts as No, so a test has to ask for the reset on purpose.
    bool answer = false;
    QString asked;
    int questions = 0;

protected:
    bool ConfirmReset(const QString& text) override
    {
        ++questions;
        asked = text;
        return answer;
    }
};

// Each widget test builds its own hub through make, so marks, scroll positions and question counts
// do not carry over from one test to the next.
class TestConfigPanel : public QObject
{
    Q_OBJECT

    static std::unique_ptr<AnsweredHub> make(double ratio)
    {
        // The lists need their full length before they are indexed, since operator[] does not grow
        // them. Only the three texts that the tests compare are filled in; the others stay empty.
        LanguageTexts texts = FullLengthTexts();
        // The text with number 388 is the question the reset passes to ConfirmReset;
        // resetOnlyOnYes looks for it there.
        texts.list(LangGroup::Config)[LanguageTexts::indexOf(LangGroup::Config, 388)] =
            QStringLiteral("Reset?");
        texts.list(LangGroup::Config)[LanguageTexts::indexOf(LangGroup::Config, 331)] =
            QStringLiteral("Language");
        // The panel's title comes from the menu group while its entries use the config group,
        // which is why InitWidget gets both lists.
        texts.list(LangGroup::Menu)[LanguageTexts::indexOf(LangGroup::Menu, 810)] =
            QStringLiteral("Settings");
        auto hub = std::make_unique<AnsweredHub>();
        // The panel has its scaled width before InitWidget runs, for example int(240 * 1.5) = 360.
        // The expected widths in the tests start from this number.
        hub->setGeometry(0, 0, int(240 * ratio), 800);
        hub->InitWidget(ratio, texts.m_lang_menu, texts.m_lang_config, QStringLiteral("Segoe UI"), 13);
        return hub;
    }

private slots:
    void sidePanelsSlideBesideTheMenuAndTheHub_data()
    {
        QTest::addColumn<int>("panel");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("level");
        // Zero for the hub, which has no hub beside it; the third-level panels have a real offset
        // here.
        QTest::addColumn<int>("besideHub");
        using P = ConfigLayout::Panel;
        QTest::newRow("hub at 100 %") << int(P::Hub) << 1.0 << "ConfigWidget" << 240 << 2 << 0;
        QTest::newRow("hub at 150 %") << int(P::Hub) << 1.5 << "ConfigWidget" << 360 << 2 << 0;
        QTest::newRow("folders at 100 %") << int(P::Folders) << 1.0 << "FolderWidget" << 335 << 3 << 239;
        // 335 * 1.25 is 418.75 and the fraction is dropped, giving 418.
        QTest::newRow("folders at 125 %: width truncated")
            << int(P::Folders) << 1.25 << "FolderWidget" << 418 << 3 << 239;
        QTest::newRow("use environment at 200 %") << int(P::UseEnv) << 2.0 << "UseEnvWidget" << 670 << 3 << 239;
        QTest::newRow("languages at 100 %") << int(P::Languages) << 1.0 << "LanguageWidget" << 335 << 3 << 239;
    }

    void sidePanelsSlideBesideTheMenuAndTheHub()
    {
        QFETCH(int, panel);
        QFETCH(double, ratio);
        QFETCH(QString, name);
        QFETCH(int, width);
        QFETCH(int, level);
        QFETCH(int, besideHub);
        // The menu and hub widths go in as finished pixels, the same for each row. That is why the
        // expected offsets do not change with the ratio, even at 200 %.
        const ConfigLayout::Slide s = ConfigLayout::slide(ConfigLayout::Panel(panel), ratio, 245, 240);
        QCOMPARE(s.name, name);
        QCOMPARE(s.width, width);
        QCOMPARE(s.level, level);
        // Each panel overlaps its neighbour by one pixel: 245 - 1 = 244 beside the menu, and 240 -
        // 1 = 239 beside the hub.
        QCOMPARE(s.besideMenu, 244);
        QCOMPARE(s.besideHub, besideHub);
    }

    // Checks the layout table first and then the built hub against it: the fourth top, 126, comes
    // back as the y of Btn_Language.
    void placesAtRatioOne()
    {
        QVector<int> tops;
        for (const ConfigLayout::Entry& e : ConfigLayout::entries(1.0))
            tops << e.top;
        QCOMPARE(tops, (QVector<int>{0, 42, 84, 126, 168}));
        QCOMPARE(ConfigLayout::entries(1.5).last().top, 252);

        auto hub = make(1.0);
        QCOMPARE(hub->width(), 240);
        // Entries end where the scroll contents do, so a sub-panel arrow shows whole.
        QCOMPARE(part<QPushButton>(hub.get(), "Btn_Language")->geometry(), QRect(0, 126, 235, 40));
        QCOMPARE(part<QScrollArea>(hub.get(), "Scroll_Area")->y(), 75);
        QCOMPARE(part<QPushButton>(hub.get(), "Btn_Language")->text(), QStringLiteral("Language"));
        QCOMPARE(part<QLabel>(hub.get(), "label_Menu")->text(), QStringLiteral("Settings"));
        // A child of a hidden parent is never visible, so without this show the loop below would
        // pass for any widget.
        hub->show();
        // These children have to exist, because part ends the run on a missing name, and yet stay
        // hidden once the hub is up. The message names the one that shows.
        for (QWidget* hidden : std::initializer_list<QWidget*>{
                 part<QPushButton>(hub.get(), "Btn_UseEnv"),
                 part<QPushButton>(hub.get(), "Btn_UploadContents"),
                 part<QPushButton>(hub.get(), "Btn_shotcut"), part<QWidget>(hub.get(), "Frame_Logo"),
                 part<QPushButton>(hub.get(), "Btn_MenuClose"), part<QLabel>(hub.get(), "label_FolderNext"),
                 part<QLabel>(hub.get(), "label_LanguageNext")})
            QVERIFY2(!hidden->isVisible(), qPrintable(hidden->objectName()));
    }

    void allowanceAfterResizeAtSmallRatio()
    {
        // 3 u is below 2 pixels at a ratio under 2/3; a resize raises it.
        const double r = 0.5;
        auto hub = make(r);
        // 120 - 1.5 - 1.0 is 117.5, cut to 117: when the hub is built the allowance is used as
        // scaled.
        QCOMPARE(part<QWidget>(hub.get(), "scrollAreaWidgetContents")->width(), int(120 - 1.5 - 1.0));
        // A visible widget gets its resize event at once; on a hidden one Qt holds the event back
        // until the show.
        hub->show();
        hub->resize(200, 600);
        QCOMPARE(part<QWidget>(hub.get(), "scrollAreaWidgetContents")->width(), int(200 - 2 - 1.0));
        // The top is 37.5 cut to 37, and the height is taken from that same whole number, 600 - 37
        // = 563, so the area ends exactly at the panel's lower edge.
        QCOMPARE(part<QScrollArea>(hub.get(), "Scroll_Area")->geometry(),
                 QRect(0, int(75 * r), 200, 600 - int(75 * r)));
    }

    void areaEntriesMarkAndSignal()
    {
        auto hub = make(1.0);
        hub->show();
        using W = Note_ConfigWidget;
        // Pairs each entry with the signal it must send, so one loop covers all four. A new area
        // entry needs only a new row here.
        const struct {
            QPushButton* button;
            void (W::*signal)();
        } rows[] = {{part<QPushButton>(hub.get(), "Btn_Folder"), &W::Signal_FolderSet},
                    {part<QPushButton>(hub.get(), "Btn_SetContents"), &W::Signal_ContentsSet},
                    {part<QPushButton>(hub.get(), "Btn_Option"), &W::Signal_Option},
                    {part<QPushButton>(hub.get(), "Btn_Language"), &W::Signal_Language}};
        for (const auto& r : rows) {
            // A fresh spy for each round, so the count of 1 belongs to this click alone.
            QSignalSpy spy(hub.get(), r.signal);
            r.button->click();
            QCOMPARE(spy.count(), 1);
            // Goes over all the rows, not just the clicked one, to see that the mark of the round
            // before has gone.
            for (const auto& other : rows)
                QCOMPARE(other.button->isChecked(), other.button == r.button);
        }
        part<QScrollArea>(hub.get(), "Scroll_Area")->verticalScrollBar()->setValue(10);
        // Hiding the hub ends the visit: it drops the marks and returns the scroll bar to the top,
        // so the next show starts afresh.
        hub->hide();
        for (const auto& r : rows)
            QVERIFY(!r.button->isChecked());
        QCOMPARE(part<QScrollArea>(hub.get(), "Scroll_Area")->verticalScrollBar()->value(), 0);
    }

    void resetOnlyOnYes()
    {
        auto hub = make(1.0);
        QSignalSpy reset(hub.get(), &Note_ConfigWidget::Signal_InitConfig);
        part<QPushButton>(hub.get(), "Btn_Init")->click();
        QCOMPARE(hub->questions, 1);
        QCOMPARE(hub->asked, QStringLiteral("Reset?"));
        QCOMPARE(reset.count(), 0);
        // The click must not leave the entry marked after a No.
        QVERIFY(!part<QPushButton>(hub.get(), "Btn_Init")->isChecked());
        // The same hub and spy go on, so the final count of 1 is made up of none for the No and
        // one for the Yes.
        hub->answer = true;
        part<QPushButton>(hub.get(), "Btn_Init")->click();
        QCOMPARE(reset.count(), 1);
    }
};

// Supplies main with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestConfigPanel)
#include "tst_config_panel.moc"
