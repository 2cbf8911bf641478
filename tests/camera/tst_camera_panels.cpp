/*
 * Runs the settings panels as real widgets and checks which signals they send. A test builds one
 * panel, sets it up with InitWidget, shows stored choices through the Set, Show or Apply calls,
 * then clicks buttons or changes the combo box while QSignalSpy objects record what comes out. The
 * recurring rule is that showing a stored value sends nothing, while a user's change does. Texts
 * come from kConfig and camera limits from camCaps records.
 */
#include "camera/panels/Note_ContentsSetWidget.h"
#include "camera/panels/Note_RecCameraSetWidget.h"
#include "camera/panels/Note_RecMicSetWidget.h"
#include "camera/panels/Note_RecScreenSetWidget.h"
#include "core/language/LanguageTexts.h"
#include "tests/camera/CamCaps.h"
#include "toolbar/controls/Switch.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

namespace
{

// Returns a list as long as the whole group, with only the given keys filled. A key such as 409 is
// no place in the list, so indexOf translates it. The result is used as an index at once, so each
// key has to belong to the group.
QVector<QString> texts(LangGroup group, std::initializer_list<std::pair<int, const char*>> values)
{
    QVector<QString> list(LanguageTexts::groupKeys(group).size());
    for (const auto& v : values)
        list[LanguageTexts::indexOf(group, v.first)] = QString::fromUtf8(v.second);
    return list;
}

// Built before main runs and so before there is an application object; nothing that texts() calls
// may depend on one.
const QVector<QString> kConfig = texts(
    LangGroup::Config,
    {{409, "On"}, {410, "Off"}, {428, "(no microphone)"}, {393, "High"}, {394, "Middle"}, {395, "Low"}});

// The watermark question answered by the test.
class Hub : public Note_ContentsSetWidget
{
public:
    // False keeps the watermark, so a test has to allow the change explicitly.
    bool answerOff = false;
    int asked = 0;

protected:
    // Called when the switch is turned off. Answering here keeps the test from waiting for a user,
    // and the counter shows that the question was put.
    bool ConfirmWatermarkOff() override
    {
        ++asked;
        return answerOff;
    }
};

// Collects the first argument of each recorded signal in the order sent, so a test can compare the
// whole sequence. A signal without arguments must not be passed, as at(0) needs one.
QList<int> ints(const QSignalSpy& spy)
{
    QList<int> out;
    for (const QList<QVariant>& args : spy)
        out << args.at(0).toInt();
    return out;
}

} // namespace

class TestCameraPanels : public QObject
{
    Q_OBJECT
private slots:
    void hubShowsWithoutWritingBack()
    {
        Hub hub;
        hub.resize(335, 800);
        hub.InitWidget(1.0, kConfig, nullptr, "DejaVu Sans", 13);
        QSignalSpy fileName(&hub, &Note_ContentsSetWidget::Signal_CheckFileName);
        QSignalSpy watermark(&hub, &Note_ContentsSetWidget::Signal_CheckWatermarkRecScreen);
        hub.SetCheckFileName(true);
        hub.SetCheckWatermarkRecScreen(true);
        ConfigInfo c;
        c.rec_videoratio = 4;
        c.AudioBitRate = 4;
        hub.SetCameraInfo(&c);
        hub.SetMicInfo(&c);
        // Showing the stored state must not look like a user's change, or each display would write
        // the settings again.
        QCOMPARE(fileName.count() + watermark.count(), 0);
        QVERIFY(hub.SwitchFileName()->isChecked());
        QCOMPARE(hub.CameraData()->text(), QStringLiteral("VGA"));
        QCOMPARE(hub.MicData()->text(), QStringLiteral("320kbps"));

        hub.SwitchFileName()->click();
        QCOMPARE(fileName.count(), 1);
        QCOMPARE(fileName.at(0).at(0).toBool(), false);

        // Turning the watermark off asks; keeping it puts the switch back.
        hub.SwitchWatermark()->click();
        QCOMPARE(hub.asked, 1);
        QCOMPARE(watermark.count(), 0);
        QVERIFY(hub.SwitchWatermark()->isChecked());
        hub.answerOff = true;
        hub.SwitchWatermark()->click();
        QCOMPARE(watermark.count(), 1);
        QCOMPARE(watermark.at(0).at(0).toBool(), false);
        hub.SwitchWatermark()->click();
        QCOMPARE(watermark.count(), 2);
        QCOMPARE(watermark.at(1).at(0).toBool(), true);
    }

    void hubNavigation()
    {
        Hub hub;
        hub.resize(335, 800);
        hub.InitWidget(1.0, kConfig, nullptr, "DejaVu Sans", 13);
        QSignalSpy mic(&hub, &Note_ContentsSetWidget::Signal_RecMicSetWidget);
        auto* camera = hub.findChild<QPushButton*>("Btn_Camera");
        auto* micBtn = hub.findChild<QPushButton*>("Btn_Mic");
        // Checked first, so that the click on the microphone also shows the check moving away from
        // the camera.
        camera->click();
        // A click on the microphone summary goes as a click on its button.
        const QPoint onLabel = hub.MicData()->geometry().center() + hub.scrollArea()->pos();
        // The label's position is relative to the content of the scroll area, so the area's own
        // position is added to get a point in the hub. This holds while nothing is scrolled. The
        // click goes to the hub itself, which has to find out what lies under it.
        QTest::mouseClick(&hub, Qt::LeftButton, {}, onLabel);
        QCOMPARE(mic.count(), 1);
        QVERIFY(micBtn->isChecked() && !camera->isChecked());
        // Shown first, so that hide() is a real change from visible to hidden; hiding clears the
        // check.
        hub.show();
        hub.hide();
        QVERIFY(!micBtn->isChecked());
    }

    void cameraPanelFollowsCapabilities()
    {
        Note_RecCameraSetWidget panel;
        panel.resize(340, 800);
        const QVector<CamDeviceInfo> records{camCaps({0, 1, 2, 3, 4, 5, 6, 7}, 5, 30),
                                             camCaps({0, 1, 4}, 7.5f, 24)};
        panel.InitWidget(1.0, {"Big", "Small"}, records, kConfig, {}, "DejaVu Sans", 13);
        // Applied before the spies are attached, so that the starting choice is not counted.
        panel.ApplyRatio(6);
        QSignalSpy stop(&panel, &Note_RecCameraSetWidget::Signal_AllCameraStop);
        QSignalSpy ratio(&panel, &Note_RecCameraSetWidget::Signal_SetCameraRatio);
        QSignalSpy rate(&panel, &Note_RecCameraSetWidget::Signal_SetCameraFrameRate);
        QSignalSpy device(&panel, &Note_RecCameraSetWidget::Signal_SetCameraDevice);
        panel.combo()->setCurrentIndex(1);
        QCOMPARE(stop.count(), 1);
        // The second camera lacks size 6, so the check climbs through its sizes 0, 1 and 4. Each
        // step sends a signal, and the last one stays checked.
        QCOMPARE(ints(ratio), QList<int>({0, 1, 4}));
        QCOMPARE(panel.GetCheckedRatio(), 4);
        QVERIFY(!panel.sizeButtons()[6]->isEnabled() && panel.sizeButtons()[4]->isEnabled());
        // 7.5 to 24 fps at VGA: 10, 15 and 20 offered, 20 chosen.
        QCOMPARE(ints(rate), QList<int>({3}));
        // Place 0 lies below 7.5 fps and place 4 above 24, so both are off.
        QVERIFY(panel.rateButtons()[1]->isEnabled() && !panel.rateButtons()[0]->isEnabled() &&
                !panel.rateButtons()[4]->isEnabled());
        QCOMPARE(device.at(0).at(0).toString(), QStringLiteral("Small"));

        // The checked size again: no size signal, the rate is derived again.
        ratio.clear();
        rate.clear();
        panel.sizeButtons()[4]->click();
        QCOMPARE(ratio.count(), 0);
        QCOMPARE(ints(rate), QList<int>({3}));
        // A checkable button on its own would be switched off by a second click, so the panel has
        // to keep the check.
        QVERIFY(panel.sizeButtons()[4]->isChecked());
        panel.sizeButtons()[1]->click();
        QCOMPARE(ints(ratio), QList<int>({1}));
        QCOMPARE(panel.GetCurrentDeviceIndex(), 1);
    }

    void cameraPanelWithoutCamera()
    {
        Note_RecCameraSetWidget panel;
        panel.resize(340, 800);
        panel.InitWidget(1.0, {}, {}, kConfig, {}, "DejaVu Sans", 13);
        for (QPushButton* b : panel.sizeButtons())
            QVERIFY(!b->isEnabled());
        QCOMPARE(panel.GetCurrentDeviceIndex(), -1);
        // Size 0 is returned although its button is disabled, so this value does not show that a
        // camera offers the size.
        QCOMPARE(panel.GetCheckedRatio(), 0);
        panel.ApplyRatio(9); // outside the row: nothing checked
        for (QPushButton* b : panel.sizeButtons())
            QVERIFY(!b->isChecked());
    }

    void micPanel()
    {
        Note_RecMicSetWidget panel;
        panel.resize(340, 800);
        panel.InitWidget(1.0, {"Headset"}, kConfig, {}, "DejaVu Sans", 13);
        panel.ApplyBitRate(2);
        QSignalSpy bit(&panel, &Note_RecMicSetWidget::Signal_SetMicBitRate);
        QSignalSpy device(&panel, &Note_RecMicSetWidget::Signal_SetMicDevice);
        QSignalSpy level(&panel, &Note_RecMicSetWidget::Signal_Progress_Mic);
        panel.bitRateButtons()[2]->click();
        QCOMPARE(bit.count(), 0);
        QVERIFY(panel.bitRateButtons()[2]->isChecked());
        panel.bitRateButtons()[4]->click();
        QCOMPARE(ints(bit), QList<int>({4}));
        QVERIFY(!panel.bitRateButtons()[2]->isChecked());

        panel.ShowMicDevice("Headset");
        QCOMPARE(device.count(), 0);
        // The panel puts the entry for no microphone ahead of the devices it was given, so index 0
        // is that entry and not the headset.
        panel.combo()->setCurrentIndex(0);
        QCOMPARE(device.at(0).at(0).toString(), QStringLiteral("(no microphone)"));
        panel.show();
        panel.hide();
        // Showing and hiding the panel each send one signal, on and then off, so the level is
        // wanted only while the panel can be seen.
        QCOMPARE(level.count(), 2);
        QCOMPARE(level.at(0).at(0).toBool(), true);
        QCOMPARE(level.at(1).at(0).toBool(), false);
    }

    void screenPanel()
    {
        Note_RecScreenSetWidget panel;
        panel.resize(340, 800);
        // Attached before InitWidget, because the one signal expected below is sent during that
        // call.
        QSignalSpy preview(&panel, &Note_RecScreenSetWidget::Signal_CheckPreviewRecScreen);
        panel.InitWidget(1.0, kConfig, nullptr, "DejaVu Sans", 13, {}, {});
        QVERIFY(!panel.previewRowEnabled());
        QCOMPARE(preview.count(), 1);
        panel.Slot_ExistCamera(true);
        QVERIFY(panel.previewRowEnabled());

        // There are three qualities at places 0 to 2. 3 is past them and leaves the row without a
        // check.
        panel.ApplyVideoQuality(3);
        for (QPushButton* b : panel.qualityButtons())
            QVERIFY(!b->isChecked());
        panel.ApplyFrameRate(5);
        QSignalSpy rate(&panel, &Note_RecScreenSetWidget::Signal_SetScreenFrameRate);
        panel.rateButtons()[5]->click();
        QCOMPARE(rate.count(), 0);
        panel.rateButtons()[0]->click();
        QCOMPARE(ints(rate), QList<int>({0}));
    }
};

// Widgets need a QApplication, which the guiless main does not create.
QTEST_MAIN(TestCameraPanels)
#include "tst_camera_panels.moc"
