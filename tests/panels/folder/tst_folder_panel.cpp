// The folder panel: its places, the path-box hit test, choosing and
// cancelling a folder, and the reset.

#include "core/language/LanguageTexts.h"
#include "panels/folder/FolderLayout.h"
#include "panels/folder/Note_FolderWidget.h"
#include "tests/panels/PanelTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

#include <memory>

// A child of a panel by its object name.
template <class T = QWidget> T* part(const QWidget* panel, const char* name)
{
    // The type counts as well as the name. Each path is held by both a QTextEdit and a QLabel, so
    // a test has to ask for the class it means.
    T* w = panel->findChild<T*>(QString::fromLatin1(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Replaces the folder dialog: the override counts the calls, keeps the title and start folder it
// was given and returns a preset path. An empty path stands for a cancelled dialog, which is also
// the default.
class AnsweredFolders : public Note_FolderWidget
{
public:
    QString answer;
    QString title, start;
    int asked = 0;

protected:
    QString ChooseFolder(const QString& t, const QString& s) override
    {
        ++asked;
        title = t;
        start = s;
        return answer;
    }
};

// The layout and hit-test rules are checked as plain functions first, and then the same points are
// clicked on a real panel.
class TestFolderPanel : public QObject
{
    Q_OBJECT

    static std::unique_ptr<AnsweredFolders> make(double ratio)
    {
        LanguageTexts texts = FullLengthTexts();
        // Number 404 is the title that the contents chooser must show.
        texts.list(LangGroup::Config)[LanguageTexts::indexOf(LangGroup::Config, 404)] =
            QStringLiteral("Contents");
        auto p = std::make_unique<AnsweredFolders>();
        p->setGeometry(0, 0, int(335 * ratio), 800);
        p->InitWidget(ratio, texts.m_lang_config, QStringLiteral("Segoe UI"), 13);
        // Three different paths, so a chooser that starts from the wrong box's folder shows up in
        // the comparison.
        p->SetProjectPath(QStringLiteral("/home/u/Projects"));
        p->SetContentsPath(QStringLiteral("/home/u/Contents"));
        p->SetNotePath(QStringLiteral("/home/u/Notes"));
        return p;
    }

private slots:
    void placesAtRatioOne()
    {
        const FolderLayout::Places p = FolderLayout::places(1.0, 335);
        // Index 0 is the project, 1 the contents, 2 the note. Each group is 110 high: an entry of
        // 40, a path box of 60 and a gap of 10, so the boxes start at 40, 150 and 260.
        QCOMPARE(p.pathBox[0], QRect(30, 40, 285, 60));
        QCOMPARE(p.button[1], QRect(0, 110, 335, 40));
        QCOMPARE(p.pathBox[1].y(), 150);
        QCOMPARE(p.button[2].y(), 220);
        QCOMPARE(p.pathBox[2].y(), 260);
        QCOMPARE(p.reset, QRect(18, 300, 299, 46));
        // 502 is 335 * 1.5 without its fraction. The box keeps 45 free on the left and 30 on the
        // right, leaving 427.
        QCOMPARE(FolderLayout::places(1.5, 502).pathBox[2], QRect(45, 390, 427, 90));
    }

    void hitTest_data()
    {
        QTest::addColumn<QPoint>("press");
        QTest::addColumn<int>("vScroll");
        // The number of the box under the press, or -1 when there is none.
        QTest::addColumn<int>("folder");
        // The scroll area starts at y 75 at ratio 1.
        QTest::newRow("project box") << QPoint(100, 75 + 50) << 0 << 0;
        QTest::newRow("contents box") << QPoint(40, 75 + 160) << 0 << 1;
        // 200 below the top of the area plus 70 scrolled makes 270 in the contents, inside the
        // third box at 260 to 319.
        QTest::newRow("note box scrolled") << QPoint(40, 75 + 200) << 70 << 2;
        QTest::newRow("left of the boxes") << QPoint(10, 75 + 160) << 0 << -1;
        // 120 falls on the second entry, which covers 110 to 149; entries are buttons and handle
        // their own clicks.
        QTest::newRow("on an entry") << QPoint(100, 75 + 120) << 0 << -1;
    }
    void hitTest()
    {
        QFETCH(QPoint, press);
        QFETCH(int, vScroll);
        QFETCH(int, folder);
        const FolderLayout::Places p = FolderLayout::places(1.0, 335);
        // The press is in panel coordinates. Taking off the area's origin and adding the scroll
        // offsets turns it into a place in the contents.
        QCOMPARE(FolderLayout::pathBoxAt(p, press, QPoint(0, 75), 0, vScroll), folder);
    }

    void pressOnPathBoxOpensItsChooser()
    {
        auto p = make(1.0);
        p->show();
        QSignalSpy chosen(p.get(), &Note_FolderWidget::Signal_SetConfigContentsFolder);
        p->answer = QStringLiteral("/data/rec");
        // The same point as the contents row of the hit test. The click is sent to the panel
        // itself, not to the child lying there, so it is the panel's own mouse handling that opens
        // the chooser.
        QTest::mouseClick(p.get(), Qt::LeftButton, {}, QPoint(40, 75 + 160));
        QCOMPARE(p->asked, 1);
        QCOMPARE(p->title, QStringLiteral("Contents"));
        // The dialog opens at the path stored for this box.
        QCOMPARE(p->start, QStringLiteral("/home/u/Contents"));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(chosen.first().first().toString(), QStringLiteral("/data/rec"));
        // The path is shown by two children, and both have to follow the choice.
        QCOMPARE(part<QTextEdit>(p.get(), "textEdit_SaveContentsPath")->toPlainText(),
                 QStringLiteral("/data/rec"));
        QCOMPARE(part<QLabel>(p.get(), "label_SaveContentsPath")->text(), QStringLiteral("/data/rec"));

        // Beside the boxes, or with the right button, nothing opens.
        QTest::mouseClick(p.get(), Qt::LeftButton, {}, QPoint(10, 75 + 160));
        QTest::mouseClick(p.get(), Qt::RightButton, {}, QPoint(40, 75 + 160));
        // Still the one question from the first click.
        QCOMPARE(p->asked, 1);
    }

    void cancelKeepsThePath()
    {
        auto p = make(1.0);
        QSignalSpy project(p.get(), &Note_FolderWidget::Signal_SetConfigProjectFolder);
        // An empty answer is what a cancelled dialog gives: neither the signal nor the shown path
        // may change.
        p->answer.clear();
        part<QPushButton>(p.get(), "Btn_ProjectFolder")->click();
        QCOMPARE(p->asked, 1);
        QCOMPARE(project.count(), 0);
        QCOMPARE(part<QTextEdit>(p.get(), "textEdit_SaveProjectPath")->toPlainText(),
                 QStringLiteral("/home/u/Projects"));
    }

    // The folder reset is sent straight from the click, unlike the hub's reset, which waits for a
    // Yes.
    void resetAsksNothing()
    {
        auto p = make(1.0);
        QSignalSpy reset(p.get(), &Note_FolderWidget::Signal_InitFolder);
        part<QPushButton>(p.get(), "Btn_Init")->click();
        QCOMPARE(reset.count(), 1);
        QCOMPARE(p->asked, 0);
    }
};

QTEST_MAIN(TestFolderPanel)
#include "tst_folder_panel.moc"
