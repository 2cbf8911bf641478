// The input popup: its three layouts and what a press on OK or Cancel sends.

#include "online/input/Note_InputWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

// Qt Test calls init() and cleanup() around every test function and every data row, so each starts
// with a new popup on the same host.
class TestInputWidget : public QObject
{
    Q_OBJECT

    QWidget host;
    Note_InputWidget* popup = nullptr;
    const QRect area{40, 0, 300, 600};
    // A fractional scale makes rounding matter: int(155 * 1.5) is 232, cut down from 232.5.
    const double r = 1.5;

    // The click goes to the popup itself at the label's centre, not to the label; geometry() is in
    // the coordinates of the label's parent.
    void press(QLabel* label) { QTest::mouseClick(popup, Qt::LeftButton, {}, label->geometry().center()); }

private slots:
    void init()
    {
        host.resize(800, 700);
        popup = new Note_InputWidget(&host);
        QVector<QString> common{"OK", "Cancel", "", "", ""};
        // Only the texts these tests need are filled in; the other entries stay empty.
        QVector<QString> saveNote(17);
        saveNote[2] = "File name";
        saveNote[10] = "PDF";
        saveNote[15] = "PNG";
        popup->InitWidget(r, common, saveNote, "DejaVu Sans", 13, 0);
        // isVisible() is true only when the parents are shown too, so the visibility checks depend
        // on this.
        host.show();
    }
    // Without this, old popups would pile up as children of the host, which outlives each test.
    void cleanup() { delete popup; }

    void formatLayouts_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("pdfTicked");
        QTest::addColumn<bool>("fieldShown");
        QTest::newRow("pdf") << ".pdf" << int(220 * r) << true << true;
        QTest::newRow("png") << ".png" << int(155 * r) << false << false;
        // Only the layout falls back to PNG. The OK check below still expects ".jpg" to come back
        // unchanged.
        QTest::newRow("anything else is png") << ".jpg" << int(155 * r) << false << false;
    }
    void formatLayouts()
    {
        QFETCH(QString, type);
        QFETCH(int, height);
        QFETCH(bool, pdfTicked);
        QFETCH(bool, fieldShown);
        popup->OptSetTypeData(type, "talk");
        popup->OptSetWidget("Format", nullptr, area, 2);
        popup->show();
        // With this area and scale: x = 40 + 15 = 55, y = 200, width = 300 - 30 = 270, and a
        // height of 330 for PDF or 232 otherwise.
        QCOMPARE(popup->geometry(), QRect(40 + int(10 * r), 600 / 3, 300 - int(20 * r), height));
        QCOMPARE(popup->radioPdf()->isChecked(), pdfTicked);
        QCOMPARE(popup->radioPng()->isChecked(), !pdfTicked);
        QCOMPARE(popup->lineEdit_Data->isVisible(), fieldShown);
        QCOMPARE(popup->hintLabel()->isVisible(), fieldShown);
        // OK sends the extension and the field's text, shown or not.
        QSignalSpy answer(popup, &Note_InputWidget::Signal_InputWidgetClose_Type2);
        // Replaces the "talk" given above, so the answer must come from the field as it is at the
        // press.
        popup->lineEdit_Data->setText("lesson");
        press(popup->label_Ok);
        QCOMPARE(answer.count(), 1);
        QCOMPARE(answer[0][0].toString(), type);
        QCOMPARE(answer[0][1].toString(), QString("lesson"));
    }

    void radioSwitchesLayout()
    {
        // Starts in the layout that hides the field, so the check after the switch shows that the
        // text outlasts it.
        popup->OptSetTypeData(".png", "kept");
        popup->OptSetWidget("Format", nullptr, area, 2);
        popup->show();
        popup->radioPdf()->click();
        QCOMPARE(popup->type(), QString(".pdf"));
        QCOMPARE(popup->height(), int(220 * r));
        QCOMPARE(popup->lineEdit_Data->text(), QString("kept"));
        popup->radioPng()->click();
        QCOMPARE(popup->type(), QString(".png"));
        QCOMPARE(popup->height(), int(155 * r));
        // Cancel only closes; the format goes nowhere.
        QSignalSpy closed(popup, &Note_InputWidget::Signal_InputWidgetClose);
        // Watched next to the close signal, as a Cancel that also sent the format would otherwise
        // go unnoticed.
        QSignalSpy answer(popup, &Note_InputWidget::Signal_InputWidgetClose_Type2);
        press(popup->label_Cancle);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(answer.count(), 0);
    }

    void textEntryWritesItsLabel()
    {
        QLabel target("Title of the lesson", &host);
        popup->OptSetWidget("Title", &target, area, 1);
        popup->show();
        // The label's text arrives fully selected, so the first typed key replaces it instead of
        // adding to it.
        QCOMPARE(popup->lineEdit_Data->selectedText(), QString("Title of the lesson"));
        QCOMPARE(popup->lineEdit_Data->maxLength(), 255);
        // Of the 300 keys, 255 fit and the last 45 are dropped.
        QTest::keyClicks(popup->lineEdit_Data, QString(300, QLatin1Char('x')));
        QCOMPARE(popup->lineEdit_Data->text().size(), 255);
        QSignalSpy submit(popup, &Note_InputWidget::Signal_SubmitEnableCheck);
        QSignalSpy closed(popup, &Note_InputWidget::Signal_InputWidgetClose);
        press(popup->label_Ok);
        // The label holds just the typed text, with nothing left of the old title.
        QCOMPARE(target.text(), QString(255, QLatin1Char('x')));
        QCOMPARE(submit.count(), 1);
        QCOMPARE(closed.count(), 1);
    }

    void categoriesPairRowsWithCodes()
    {
        QLabel target(&host);
        // A slash separates the entries and a semicolon splits code from name: code 7 is A, code 9
        // is B.
        popup->insertCategory("7;A/9;B");
        QCOMPARE(popup->listWidget_Category->count(), 2);
        // Two rows of 20 at scale 1.5 make 60.
        QCOMPARE(popup->listWidget_Category->height(), int(r * 20 * 2));
        QCOMPARE(popup->listWidget_Category->currentRow(), 0);
        popup->OptSetWidget("Category", &target, area, 3);
        popup->show();
        // Moves off the preselected first row, so a popup that ignored the choice would send 7 and
        // A and fail.
        popup->listWidget_Category->setCurrentRow(1);
        QSignalSpy code(popup, &Note_InputWidget::Signal_UploadCategory);
        press(popup->label_Ok);
        QCOMPARE(target.text(), QString("B"));
        QCOMPARE(code.count(), 1);
        QCOMPARE(code[0][0].toString(), QString("9"));
        // A second text replaces rows and codes.
        popup->insertCategory("3;C");
        // One row, not three: A and B are gone.
        QCOMPARE(popup->listWidget_Category->count(), 1);
        QCOMPARE(popup->listWidget_Category->item(0)->text(), QString("C"));
    }
};

// The moc include below is needed because a class with Q_OBJECT is defined in this .cpp.
QTEST_MAIN(TestInputWidget)
#include "tst_input_widget.moc"
