// The recording controls as the user meets them: the area frame, the
// file-name prompt, the finished dialog, the pause overlay and the record-kind
// and screen-source popups.

#include "core/language/LanguageTexts.h"
#include "panels/controls/CustomControls.h"
#include "popups/record/Note_RecordSelectWidgetNew.h"
#include "popups/record/Note_ScreenSelectWidgetNew.h"
#include "recording/controls/Note_FileNameWidget.h"
#include "recording/controls/Note_PauseWidget.h"
#include "recording/controls/RecordAreaWidget.h"
#include "recording/controls/SelectDlg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

// Builds each control on its own, works it with mouse presses, keys, clicks or direct calls, and
// checks sizes, visibility and the signals it sends. InitWidget comes before everything else
// because it takes the scale that sizes follow. Usage counts travel on a separate signal as plain
// numbers, so an action and its count are checked apart. The tests share no widgets, and expected
// screen rectangles come from the primary screen at run time.
class TestRecordingControls : public QObject
{
    Q_OBJECT

    QRect screen() const { return QGuiApplication::primaryScreen()->geometry(); }

private slots:
    void areaFrameHandlesAndRelease()
    {
        RecordAreaWidget frame;
        // The first argument picks the form: 0 gives the frame with handles and buttons, 1 the
        // bare border used in edgeFrameShowsOnlyItsBorder.
        frame.InitWidget(0, 1.0, {});
        const QRect s = screen();
        // The odd sides are deliberate: the release below has to bring 301 by 201 down to 300 by
        // 200.
        frame.setGeometry(s.x() + 10, s.y() + 10, 301, 201);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QSignalSpy changed(&frame, &RecordAreaWidget::Signal_RecordAreaRectChanged);
        QSignalSpy changedNew(&frame, &RecordAreaWidget::Signal_RecordAreaRectChangedNew);
        QSignalSpy counts(&frame, &RecordAreaWidget::Signal_FunctionLog_Count);

        // A release always leaves even sides and reports the monitor.
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(frame.size(), QSize(300, 200));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(changedNew.count(), 1);
        QCOMPARE(changedNew.first().at(0).toInt(), 0);

        // A press on the centre handle starts a move and counts it.
        QTest::mousePress(&frame, Qt::LeftButton, {}, frame.centerLabel()->geometry().center());
        // takeFirst also removes the entry, so the counts checked after the F clicks hold those
        // two clicks only.
        QCOMPARE(counts.takeFirst().at(0).toInt(), 124);
        QTest::mouseRelease(&frame, Qt::LeftButton, {}, frame.centerLabel()->geometry().center());

        // F makes it fill its monitor; F again changes nothing but counts.
        frame.fullButton()->click();
        QCOMPARE(frame.geometry(), s);
        frame.fullButton()->click();
        QCOMPARE(frame.geometry(), s);
        QCOMPARE(counts.count(), 2);
        QCOMPARE(counts.at(1).at(0).toInt(), 122);

        // Esc closes like X but without a usage count; on a hidden frame it does nothing.
        QSignalSpy exit(&frame, &RecordAreaWidget::Signal_ExitRecScreen);
        // Emptied so that the zero below speaks for the Escape key alone.
        counts.clear();
        QTest::keyClick(&frame, Qt::Key_Escape);
        QVERIFY(!frame.isVisible());
        QCOMPARE(exit.count(), 1);
        QCOMPARE(counts.count(), 0);
        QTest::keyClick(&frame, Qt::Key_Escape);
        QCOMPARE(exit.count(), 1);

        // Escape has hidden the frame, so it is shown again. It still fills the monitor, which is
        // why the start signal below carries the whole screen.
        frame.show();
        QSignalSpy start(&frame, &RecordAreaWidget::Signal_StartRecScreen);
        // The record button hides the frame, sends its rectangle and counts 123.
        frame.recButton()->click();
        QVERIFY(!frame.isVisible());
        QCOMPARE(start.count(), 1);
        QCOMPARE(start.first().at(0).toRect(), s);
        QCOMPARE(counts.last().at(0).toInt(), 123);
    }

    void edgeFrameShowsOnlyItsBorder()
    {
        RecordAreaWidget edge;
        edge.InitWidget(1, 1.0, {});
        edge.SetEdgeGeometry(QRect(100, 100, 1280, 720));
        edge.show();
        // The border lies outside the recorded area, 4 pixels on each side: 100 - 4 = 96, 1280 + 8
        // = 1288 and 720 + 8 = 728.
        QCOMPARE(edge.geometry(), QRect(96, 96, 1288, 728));
        QVERIFY(!edge.recButton()->isVisible());
        QVERIFY(!edge.handleLabel(0)->isVisible());
        // Inside the ring the window does not exist, so clicks reach what is below.
        const QRegion mask = edge.mask();
        // Mask points are relative to the window. With a ring of 4 pixels, 2 lies on it and 4 is
        // the first point inside. On the right the ring begins at 1288 - 4 = 1284, so 1285 is on
        // it.
        QVERIFY(mask.contains(QPoint(2, 2)));
        QVERIFY(!mask.contains(QPoint(4, 4)));
        QVERIFY(!mask.contains(QPoint(640, 360)));
        QVERIFY(mask.contains(QPoint(1285, 725)));
    }

    void fileNamePrompt()
    {
        Note_FileNameWidget prompt;
        prompt.InitWidget(1.0, {}, {}, QStringLiteral("Sans"), 13);
        QCOMPARE(prompt.size(), QSize(400, 150));
        QCOMPARE(prompt.okLabel()->geometry(), QRect(315, 120, 70, 20));
        prompt.show();
        // The stamp is a date with dashes, an underscore and six digits, so it holds no character
        // that a file name would lose.
        QVERIFY(prompt.stampEdit()->text().contains(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d_\\d{6}$")));
        // The default name is selected when the prompt appears, so typing replaces it.
        QCOMPARE(prompt.nameEdit()->selectedText(), QStringLiteral("Vistrel"));
        // The colon and the question mark are dropped even from text set by code, not only from
        // typed text.
        prompt.nameEdit()->setText(QStringLiteral("a:b?c"));
        QCOMPARE(prompt.nameEdit()->text(), QStringLiteral("abc"));
        QVERIFY(prompt.previewLabel()->text().contains(QStringLiteral("abc_") + prompt.stampEdit()->text()));
        QCOMPARE(prompt.nameEdit()->maxLength(), 100);

        QSignalSpy name(&prompt, &Note_FileNameWidget::Signal_FileName);
        // Only the left button confirms. A right press sends nothing and leaves the prompt open.
        QTest::mousePress(&prompt, Qt::RightButton, {}, prompt.okLabel()->geometry().center());
        QCOMPARE(name.count(), 0);
        QVERIFY(prompt.isVisible());
        QTest::mousePress(&prompt, Qt::LeftButton, {}, prompt.okLabel()->geometry().center());
        // Taking the entry out empties the spy, so each later takeFirst sees the next answer
        // alone.
        QCOMPARE(name.takeFirst().at(0).toString(), QStringLiteral("abc_") + prompt.stampEdit()->text());
        QVERIFY(!prompt.isVisible());

        prompt.show();
        prompt.nameEdit()->clear();
        const QString stamp = prompt.stampEdit()->text();
        QTest::mousePress(&prompt, Qt::LeftButton, {}, prompt.okLabel()->geometry().center());
        // Without a name the stamp stands alone, with no underscore before it.
        QCOMPARE(name.takeFirst().at(0).toString(), stamp);
        prompt.show();
        QTest::mousePress(&prompt, Qt::LeftButton, {}, prompt.cancelLabel()->geometry().center());
        // Cancel also sends the signal, with an empty text. A confirmed prompt always has at least
        // its stamp here, so the receiver can tell the two apart.
        QCOMPARE(name.takeFirst().at(0).toString(), QString());
    }

    // Enter confirms as OK does, Escape cancels as Cancel does, each once,
    // from the name field where the focus is.
    void fileNamePromptTakesEnterAndEscape_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("confirms");
        QTest::newRow("Return") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << false;
    }
    void fileNamePromptTakesEnterAndEscape()
    {
        QFETCH(int, key);
        QFETCH(bool, confirms);
        Note_FileNameWidget prompt;
        prompt.InitWidget(1.0, {}, {}, QStringLiteral("Sans"), 13);
        QSignalSpy name(&prompt, &Note_FileNameWidget::Signal_FileName);
        int result = -1;
        // exec blocks until the prompt closes, so the key press is queued beforehand and runs
        // inside the prompt's own event loop.
        QTimer::singleShot(0, &prompt, [&] {
            prompt.nameEdit()->setText(QStringLiteral("Lesson"));
            QTest::keyClick(prompt.nameEdit(), Qt::Key(key));
        });
        result = prompt.exec();
        // One key must give one answer, even though QDialog has its own handling of Enter and
        // Escape.
        QCOMPARE(name.count(), 1);
        QCOMPARE(name.at(0).at(0).toString(),
                 confirms ? QStringLiteral("Lesson_") + prompt.stampEdit()->text() : QString());
        QCOMPARE(result, confirms ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QVERIFY(!prompt.isVisible());
    }

    void finishedDialog_data()
    {
        QTest::addColumn<int>("button");
        QTest::addColumn<int>("choice");
        // The number is the index into the buttons array built in finishedDialog, so the rows and
        // that array must keep the same order.
        QTest::newRow("close") << 0 << int(SelectDlg::Close);
        QTest::newRow("play") << 1 << int(SelectDlg::Play);
        QTest::newRow("folder") << 2 << int(SelectDlg::Folder);
    }
    void finishedDialog()
    {
        QFETCH(int, button);
        QFETCH(int, choice);
        SelectDlg dlg;
        dlg.InitWidget(1.5, nullptr, 0);
        // Sizes follow the scale of 1.5: the dialog is 276 by 130 and the play button 84 by 30
        // before scaling.
        QCOMPARE(dlg.size(), QSize(414, 195));
        QCOMPARE(dlg.playButton()->size(), QSize(126, 45));
        QVERIFY(dlg.uploadButton()->isHidden()); // one edition only
        dlg.show();
        QPushButton* buttons[3] = {dlg.closeButton(), dlg.playButton(), dlg.folderButton()};
        buttons[button]->click();
        // The choice stays in the dialog after it has closed, where its caller can read it.
        QCOMPARE(dlg.m_return_type, choice);
        QVERIFY(!dlg.isVisible());
    }

    // A restored screen recording is named a recording, as a saved one is,
    // not recorded contents.
    void finishedDialogNamesARestoredRecordingARecording()
    {
        // The texts are found by group and number, and indexOf gives their place in the vector, or
        // a negative value when there is none.
        const int saved = LanguageTexts::indexOf(LangGroup::Messages, 214);
        const int contents = LanguageTexts::indexOf(LangGroup::Messages, 220);
        QVERIFY(saved >= 0 && contents >= 0);
        // Just long enough for the larger of the two indexes; the other entries stay empty
        // strings.
        QVector<QString> messages(qMax(saved, contents) + 1);
        messages[saved] = QStringLiteral("The recording has been saved.");
        messages[contents] = QStringLiteral("The recorded contents have been saved.");
        // Both kinds have to show the same saved text.
        for (const int kind : {0, 1}) {
            SelectDlg dlg;
            dlg.InitWidget(1.0, &messages, kind);
            QStringList texts;
            // The test looks through all labels, so it does not depend on which one carries the
            // message.
            for (QLabel* l : dlg.findChildren<QLabel*>())
                texts << l->text();
            QVERIFY2(texts.contains(QStringLiteral("The recording has been saved.")),
                     qPrintable(texts.join('|')));
            QVERIFY(!texts.contains(QStringLiteral("The recorded contents have been saved.")));
        }
    }

    // The dialog says where the video lies, whole as tooltip and selectable.
    void finishedDialogShowsThePath()
    {
        SelectDlg dlg;
        dlg.InitWidget(1.0, nullptr, 0);
        // Without a path nothing is shown, and the dialog keeps its plain height.
        QVERIFY(dlg.ShownPath().isEmpty());
        const QString path =
            QStringLiteral("/home/t/Videos/Vistrel Recordings/Lesson of a long afternoon 2024-05-01.mp4");
        dlg.SetFilePath(path);
        QCOMPARE(dlg.ShownPath(), path);
        // The height without a path is 130 at this scale (195 / 1.5), so the dialog must have
        // grown to make room for the line.
        QVERIFY(dlg.height() > 130);
        // The label has no accessor and is found by its object name, which has to stay as it is.
        const QLabel* line = dlg.findChild<QLabel*>(QStringLiteral("m_lbl_desc"));
        QVERIFY(line);
        QCOMPARE(line->toolTip(), path);
        // The line has to lie below the buttons and still end inside the dialog.
        QVERIFY(line->geometry().top() >= dlg.folderButton()->geometry().bottom());
        QVERIFY(line->geometry().bottom() < dlg.height());
        // The line may be shortened, but the end of the file name stays readable, and the tooltip
        // keeps the whole path.
        QVERIFY(line->text().contains(QStringLiteral("mp4")));
        // Too long for its line: the folder it lies in stays in sight.
        QVERIFY2(line->text().contains(QStringLiteral("Vistrel Recordings/")), qPrintable(line->text()));
    }

    void pauseOverlayResumes()
    {
        QWidget window;
        window.resize(800, 600);
        Note_PauseWidget pause(&window);
        pause.InitWidget(1.0);
        pause.SetWidgetSize(800, 600);
        // The button is centred in the size given: (800 - 120) / 2 = 340 and (600 - 120) / 2 =
        // 240.
        QCOMPARE(pause.resumeButton()->geometry(), QRect(340, 240, 120, 120));
        QSignalSpy resume(&pause, &Note_PauseWidget::Signal_Resume);
        pause.resumeButton()->click();
        QCOMPARE(resume.count(), 1);
    }

    void recordKindPopup()
    {
        QWidget window;
        Note_RecordSelectWidgetNew popup(&window);
        popup.InitWidget(1.25);
        QCOMPARE(popup.size(), QSize(162, 62));
        QSignalSpy counts(&popup, &Note_RecordSelectWidgetNew::Signal_FunctionLog_Count);
        QSignalSpy start(&popup, &Note_RecordSelectWidgetNew::Signal_RecStartWithCountDown);
        // Hidden, the screen action still counts; the camera action does not.
        popup.BtnScreenRecord();
        popup.BtnCamRecord();
        QCOMPARE(counts.count(), 1);
        QCOMPARE(counts.first().at(0).toInt(), 1039);
        QCOMPARE(start.count(), 2);
        // The first value sent is the recording type, 2 for the screen and 0 for the camera, the
        // same numbers the start rules use.
        QCOMPARE(start.at(0).at(0).toInt(), 2);
        QCOMPARE(start.at(1).at(0).toInt(), 0);
        // The flags follow the order of the buttons, so the first one turns off button 0 alone.
        popup.SetEnableBtn(false, true, true);
        QVERIFY(!popup.button(0)->isEnabled());
        QVERIFY(popup.button(1)->isEnabled());
    }

    void screenSourcePopup()
    {
        QWidget window;
        Note_ScreenSelectWidgetNew popup(&window);
        popup.InitWidget(1.0);
        // An empty list is allowed, and the popup then still has its plain size.
        popup.SetButtonDatas({});
        QCOMPARE(popup.size(), QSize(90, 50));
        popup.show();
        QSignalSpy counts(&popup, &Note_ScreenSelectWidgetNew::Signal_FunctionLog_Count);
        QSignalSpy monitor(&popup, &Note_ScreenSelectWidgetNew::Signal_SelectScreen);
        QSignalSpy area(&popup, &Note_ScreenSelectWidgetNew::Signal_SelectRecordArea);
        popup.monitorButton()->click();
        popup.areaButton()->click();
        QCOMPARE(counts.count(), 2);
        // The counts come in the order of the clicks, 111 for the monitor and 110 for the area.
        // Each click also sends its own selection signal once.
        QCOMPARE(counts.at(0).at(0).toInt(), 111);
        QCOMPARE(counts.at(1).at(0).toInt(), 110);
        QCOMPARE(monitor.count(), 1);
        QCOMPARE(area.count(), 1);
        QVERIFY(popup.isVisible()); // the main window hides it
    }
};

// Widgets need a full QApplication and a platform to show them on, so the main without a GUI that
// the control tests use would not do here.
QTEST_MAIN(TestRecordingControls)
#include "tst_recording_controls.moc"
