// Which window events are dropped because another input source holds the
// window: the pen shuts out the touch screen, the fingers shut out the pen
// and the mouse events they make, and window events pass whatever holds it.

#include "drawing/InputSources.h"

#include <QtTest>

using inputsources::Source;
Q_DECLARE_METATYPE(QEvent::Type)
Q_DECLARE_METATYPE(Source)

class TestInputSources : public QObject
{
    Q_OBJECT

private slots:
    void sourceOfEachEvent_data()
    {
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<Source>("source");
        QTest::newRow("pen press") << QEvent::TabletPress << Source::Tablet;
        QTest::newRow("pen move") << QEvent::TabletMove << Source::Tablet;
        QTest::newRow("pen release") << QEvent::TabletRelease << Source::Tablet;
        QTest::newRow("pen in range") << QEvent::TabletEnterProximity << Source::Other;
        QTest::newRow("touch begin") << QEvent::TouchBegin << Source::Touch;
        QTest::newRow("touch update") << QEvent::TouchUpdate << Source::Touch;
        QTest::newRow("touch end") << QEvent::TouchEnd << Source::Touch;
        QTest::newRow("touch cancel") << QEvent::TouchCancel << Source::Other;
        QTest::newRow("mouse press") << QEvent::MouseButtonPress << Source::Mouse;
        QTest::newRow("mouse move") << QEvent::MouseMove << Source::Mouse;
        QTest::newRow("mouse release") << QEvent::MouseButtonRelease << Source::Mouse;
        QTest::newRow("double click") << QEvent::MouseButtonDblClick << Source::Mouse;
        QTest::newRow("wheel") << QEvent::Wheel << Source::Other;
        QTest::newRow("resize") << QEvent::Resize << Source::Other;
    }
    void sourceOfEachEvent()
    {
        QFETCH(QEvent::Type, type);
        QFETCH(Source, source);
        QCOMPARE(inputsources::sourceOf(type), source);
    }

    void excludedWhileAnotherSourceHolds_data()
    {
        QTest::addColumn<QEvent::Type>("type");
        QTest::addColumn<bool>("touchOn");
        QTest::addColumn<bool>("tabletOn");
        QTest::addColumn<bool>("dropped");
        QTest::newRow("pen, nothing on") << QEvent::TabletPress << false << false << false;
        QTest::newRow("pen, pen on") << QEvent::TabletMove << false << true << false;
        QTest::newRow("pen, fingers on") << QEvent::TabletPress << true << false << true;
        QTest::newRow("touch, nothing on") << QEvent::TouchBegin << false << false << false;
        QTest::newRow("touch, fingers on") << QEvent::TouchUpdate << true << false << false;
        QTest::newRow("touch, pen on") << QEvent::TouchBegin << false << true << true;
        QTest::newRow("touch end, pen on") << QEvent::TouchEnd << false << true << true;
        QTest::newRow("mouse, nothing on") << QEvent::MouseButtonPress << false << false << false;
        QTest::newRow("mouse, pen on") << QEvent::MouseMove << false << true << false;
        QTest::newRow("mouse, fingers on") << QEvent::MouseButtonRelease << true << false << true;
        QTest::newRow("double click, fingers on") << QEvent::MouseButtonDblClick << true << false << true;
        QTest::newRow("resize, both on") << QEvent::Resize << true << true << false;
        QTest::newRow("touch cancel, pen on") << QEvent::TouchCancel << false << true << false;
    }
    void excludedWhileAnotherSourceHolds()
    {
        QFETCH(QEvent::Type, type);
        QFETCH(bool, touchOn);
        QFETCH(bool, tabletOn);
        QFETCH(bool, dropped);
        QCOMPARE(inputsources::excluded(type, touchOn, tabletOn), dropped);
    }
};

QTEST_APPLESS_MAIN(TestInputSources)
#include "tst_input_sources.moc"
