// The pictures' and captures' controller without a window: each change tells
// its own aspect once; a drop, a removal or a clearing that changes nothing
// tells nothing; an imported capture leaves whichever list held it.

#include "pages/images/PictureController.h"
#include "tests/pages/ControllerSignals.h"

#include <QtTest>

#include <functional>

// All rows run in order on one controller, so each row builds on the lists and flags left by those
// before it. The rows that expect no signal need this history, for example a drop that has already
// been cleared.
class TestPictureController : public QObject
{
    Q_OBJECT

private slots:
    void changesTellTheirAspect()
    {
        PictureController c;
        ControllerSignals told(&c);
        // Five aspects appear in the table: the image folder, the drop, the captures, capture to
        // page and the overlays.
        QCOMPARE(told.count(), 5);
        const struct {
            const char* name;
            std::function<void()> act;
            QString aspect;
            QStringList all, area; // the capture lists after the step
        } steps[] = {
            {"folder", [&] { c.setImageFolder("/pictures"); }, "imageFolderChanged", {}, {}},
            {"same folder", [&] { c.setImageFolder("/pictures"); }, "", {}, {}},
            {"drop", [&] { c.setDrop(QPoint(10, 20)); }, "dropChanged", {}, {}},
            {"same drop", [&] { c.setDrop(QPoint(10, 20)); }, "", {}, {}},
            {"drop used", [&] { c.clearDrop(); }, "dropChanged", {}, {}},
            {"nothing to use", [&] { c.clearDrop(); }, "", {}, {}},
            {"screen", [&] { c.addScreenCapture("a"); }, "capturesChanged", {"a"}, {}},
            {"area", [&] { c.addAreaCapture("b"); }, "capturesChanged", {"a"}, {"b"}},
            {"second area", [&] { c.addAreaCapture("c"); }, "capturesChanged", {"a"}, {"b", "c"}},
            {"imported", [&] { c.removeCapture("b"); }, "capturesChanged", {"a"}, {"c"}},
            {"unknown", [&] { c.removeCapture("x"); }, "", {"a"}, {"c"}},
            {"all gone", [&] { c.clearCaptures(); }, "capturesChanged", {}, {}},
            {"none left", [&] { c.clearCaptures(); }, "", {}, {}},
            {"capture to page", [&] { c.setCaptureToPage(true); }, "captureToPageChanged", {}, {}},
            {"overlay",
             [&] { c.setScreenCaptureOverlay(std::make_unique<QWidget>()); },
             "overlaysChanged",
             {},
             {}},
            {"overlay gone", [&] { c.setScreenCaptureOverlay(nullptr); }, "overlaysChanged", {}, {}},
            {"none to remove", [&] { c.setScreenCaptureOverlay(nullptr); }, "", {}, {}},
        };
        // The capture lists are compared after every step and not only after the capture steps.
        // This shows that removeCapture("b") takes the name from the area list without touching
        // "a", that an unknown name leaves both lists alone, and that clearing empties both with a
        // single signal.
        for (const auto& step : steps) {
            step.act();
            QCOMPARE(told.take(), step.aspect.isEmpty() ? QStringList() : QStringList{step.aspect});
            QCOMPARE(c.state().m_capture_all_list, step.all);
            QCOMPARE(c.state().m_capture_area_list, step.area);
        }
        // clearDrop() takes back the flag but leaves the position at (10, 20). A reader of the
        // state must look at m_bDropImage first, since the position alone does not tell whether a
        // drop is waiting.
        QVERIFY(!c.state().m_bDropImage);
        QCOMPARE(c.state().m_drop_image_pos, QPoint(10, 20));
        QCOMPARE(c.state().m_image_folder, QStringLiteral("/pictures"));
        QVERIFY(c.state().m_bCaptureToPage);
    }
};

// The overlay step creates a QWidget, which needs a QApplication. The GUI-less main would not do
// here.
QTEST_MAIN(TestPictureController)
#include "tst_picture_controller.moc"
