#pragma once

// What the recording-settings hub and its camera, microphone and screen panels
// show and choose, without their widgets.

#include "core/records/CamDeviceInfo.h"
#include "core/settings/ConfigInfo.h"

#include <QString>
#include <QVector>

namespace RecordSettingsRules
{

constexpr int kSizeCount = 8;            // CIF .. 1080P, the VideoRatio index
constexpr int kRateCount = 6;            // 5 .. 30 fps, the frame-rate index
constexpr int kVideoQualityCaption = 87; // list position of Config 398
constexpr int kAudioCaption = 89;        // list position of Config 400

// "CIF" .. "1080P"; empty outside 0..7.
QString sizeName(int ratio);
// "96" .. "320" (kbps); empty outside 0..4.
QString bitRateText(int index);
// "5" .. "30"; empty outside 0..5.
QString frameRateText(int index);
int frameRate(int index);
// The quality word (Config 393, 394, 395 for 0, 1, 2) with the second word of
// the caption at list position `caption` when that caption has two words.
QString qualityText(const QVector<QString>& config, int quality, int caption);

QString cameraSummary(const ConfigInfo& c);
QString micSummary(const ConfigInfo& c);
QString screenSummary(const QVector<QString>& config, const ConfigInfo& c);

// The camera panel's size buttons for a camera (null: no camera).
struct SizeChoice {
    bool enabled[kSizeCount] = {};
    int checked = -1;          // the size button left checked
    QVector<int> ratioSignals; // ratios signalled on the way, in order
};
SizeChoice chooseSize(const CamDeviceInfo* caps, int checked);

// The frame-rate buttons a rate range enables, and the highest of them (-1: none).
struct RateChoice {
    bool enabled[kRateCount] = {};
    int selected = -1;
};
RateChoice chooseRate(int minFps, int maxFps);

// The size the camera reset chooses: the largest of 720P downwards the camera
// supports; 720P without a camera record or support.
int defaultRatio(const QVector<CamDeviceInfo>& records, int index);

// Some camera supports some size.
bool hasCameraCapability(const QVector<CamDeviceInfo>& records);

} // namespace RecordSettingsRules
