// The image insert popup: layout at a ratio, its picture rows and style
// sheets, the camera button's disabled picture, and its signals.

#include "popups/insert/Note_ImageSelectWidget.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Checks the image popup through its own accessors. InitWidget sets the geometry for a ratio,
// SetButtonDatas then fills the picture table, the style sheets and the tooltips, and a button
// press comes out as a signal. Sheets are compared as text, so a changed space in a rule counts as
// a failure. Each slot builds its own widgets, so the slots can run in any order.
class TestImageSelect : public QObject
{
    Q_OBJECT

private slots:
    void layoutAtRatio()
    {
        Note_ImageSelectWidget w;
        w.InitWidget(1.0);
        QCOMPARE(w.size(), QSize(110, 60));
        QCOMPARE(w.barLabel()->geometry(), QRect(0, 5, 110, 50));
        QVERIFY(w.imageFileButton()->x() < w.camCaptureButton()->x());

        Note_ImageSelectWidget big;
        big.InitWidget(1.5);
        QCOMPARE(big.size(), QSize(165, 90));
        // The bar's top, 5 * 1.5 = 7.5, is expected as 7, while its height, 50 * 1.5 = 75, stays
        // exact.
        QCOMPARE(big.barLabel()->geometry(), QRect(0, 7, 165, 75));
        QCOMPARE(big.imageFileButton()->geometry(), QRect(15, 15, 60, 60));
        QVERIFY(big.barLabel()->styleSheet().contains("border-radius:15"));
    }

    void rowsAndSheets()
    {
        Note_ImageSelectWidget w;
        w.InitWidget(1.0);
        w.SetButtonDatas("file tip", "camera tip");
        // The repeated call must refill the table, not append to it: two rows remain, not four.
        w.SetButtonDatas("file tip", "camera tip");
        QCOMPARE(w.buttonTable().rows().size(), 2);
        const ButtonData* cam = w.buttonTable().find("CamCapture");
        QVERIFY(cam);
        // The row carries the picture name in extra and leaves imageDisabled empty, yet the sheet
        // below must still end with a disabled rule for that picture.
        QVERIFY(cam->imageDisabled.isEmpty());
        QCOMPARE(cam->extra, QString("CamCapture"));

        const QString sheet = w.camCaptureButton()->styleSheet();
        QVERIFY(sheet.contains("QPushButton {border-image: url(:/LoadImage/CamCapture1);}"));
        QVERIFY(sheet.contains("QPushButton:hover {border-image: url(:/LoadImage/CamCapture2);}"));
        QVERIFY(sheet.contains("QPushButton:pressed {border-image: url(:/LoadImage/CamCapture3);}"));
        QVERIFY(sheet.endsWith("QPushButton:disabled {border-image: url(:/LoadImage/CamCapture);}"));
        QVERIFY(!w.imageFileButton()->styleSheet().contains("disabled"));
        QCOMPARE(w.camCaptureButton()->toolTip(), QString("camera tip"));
        QCOMPARE(w.imageFileButton()->toolTip(), QString("file tip"));
        // The pictures are there to show.
        for (const char* p : {":/LoadImage/CamCapture", ":/LoadImage/CamCapture1", ":/LoadImage/LocalImage3"})
            QVERIFY2(QFile::exists(p), p);

        QString tip;
        QVERIFY(w.GetBtnStyleSheet("Missing", tip).isEmpty());
    }

    void signalsAndDisabling()
    {
        Note_ImageSelectWidget w;
        w.InitWidget(1.0);
        w.SetButtonDatas(QString(), QString());
        w.show();
        QSignalSpy file(&w, &Note_ImageSelectWidget::Signal_ImageFile);
        QSignalSpy cam(&w, &Note_ImageSelectWidget::Signal_CamCapture);
        w.imageFileButton()->click();
        QCOMPARE(file.count(), 1);
        QCOMPARE(cam.count(), 0);
        QVERIFY(w.isVisible());
        w.SetCamCaptureDisabled(true);
        // click() does nothing on a disabled button, so the camera count must stay 0 until the
        // button is enabled again.
        w.camCaptureButton()->click();
        QCOMPARE(cam.count(), 0);
        w.SetCamCaptureDisabled(false);
        w.camCaptureButton()->click();
        QCOMPARE(cam.count(), 1);
    }
};

QTEST_MAIN(TestImageSelect)
#include "tst_image_select.moc"
