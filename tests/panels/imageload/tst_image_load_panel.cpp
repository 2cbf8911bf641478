// The image-load page: its layout at a ratio, texts, and the usage count
// that each choice reports before it asks the main window.

#include "panels/imageload/Note_ImageLoadWidget.h"

#include "core/language/LanguageTexts.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QtTest>

// Calls InitWidget directly with a hand-made hint list and reads the children through the panel's
// own accessors, not by object name.
class TestImageLoadPanel : public QObject
{
    Q_OBJECT

    static QVector<QString> hints()
    {
        // Long enough for the places of both hints used below, since operator[] does not grow the
        // vector. The other hints stay empty.
        QVector<QString> hint(1200);
        hint[LanguageTexts::indexOf(LangGroup::Hint, 957)] = "Load image";
        hint[LanguageTexts::indexOf(LangGroup::Hint, 991)] = "From my device";
        return hint;
    }

private slots:
    void layoutAndTexts()
    {
        Note_ImageLoadWidget w;
        w.setGeometry(0, 0, 360, 800);
        w.InitWidget(1.5, {}, hints(), "Sans", 13);
        // 8 pixels of the panel's 360 are left for the scroll bar, and the entry height is 40 *
        // 1.5 = 60.
        QCOMPARE(w.imageLoadButton()->geometry(), QRect(0, 0, 352, 60));
        // Two pixels between the entries at every ratio.
        QCOMPARE(w.deviceLoadButton()->geometry(), QRect(0, 62, 352, 60));
        // 75 * 1.5 is 112.5, cut to 112; the area takes whatever height remains.
        QCOMPARE(w.scrollArea()->geometry(), QRect(0, 112, 360, 800 - 112));
        // The second entry ends at 62 + 60 = 122, and 20 unscaled pixels follow it.
        QCOMPARE(w.scrollContents()->geometry(), QRect(0, 0, 352, 142));
        QCOMPARE(w.titleLabel()->geometry(), QRect(21, 37, 318, 48));
        QCOMPARE(w.titleLabel()->text(), QString("Load image"));
        QCOMPARE(w.imageLoadButton()->text(), QString("Load image"));
        QCOMPARE(w.deviceLoadButton()->text(), QString("From my device"));

        // Shown first, so that the resize is handled at once.
        w.show();
        w.resize(400, 700);
        QCOMPARE(w.scrollArea()->geometry(), QRect(0, 112, 400, 700 - 112));
        // The same 8 pixels come off after a resize: 400 - 8 = 392.
        QCOMPARE(w.scrollContents()->width(), 392);
    }

    void eachChoiceCountsFirst()
    {
        Note_ImageLoadWidget w;
        w.setGeometry(0, 0, 240, 600);
        w.InitWidget(1.0, {}, hints(), "Sans", 13);
        // One list takes all three signals, because separate spies would give the counts but not
        // the order between them.
        QStringList order;
        connect(&w, &Note_ImageLoadWidget::Signal_FunctionLog_Count, this,
                [&order](int type) { order << QString("count %1").arg(type); });
        connect(&w, &Note_ImageLoadWidget::Signal_ImageLoad, this, [&order] { order << "image"; });
        connect(&w, &Note_ImageLoadWidget::Signal_DeviceLoad, this, [&order] { order << "device"; });
        w.imageLoadButton()->click();
        w.deviceLoadButton()->click();
        // The count has to come before the request, with type 6 for an image and 7 for a device.
        QCOMPARE(order, QStringList({"count 6", "image", "count 7", "device"}));
    }
};

QTEST_MAIN(TestImageLoadPanel)
#include "tst_image_load_panel.moc"
