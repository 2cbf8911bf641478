/*
 * Turns stored indices into display text and camera records into button states, without touching a
 * widget. The functions keep no state between calls, so a result depends only on the arguments and
 * the language text positions. The text functions give empty text for an index outside their
 * tables, and the summaries are put together from them.
 */
#include "camera/panels/RecordSettingsRules.h"

#include "core/language/LanguageTexts.h"

#include <QStringList>

namespace RecordSettingsRules
{

QString sizeName(int ratio)
{
    // The order is the meaning of the stored ratio index and of CamDeviceInfo::supported, so
    // entries cannot be moved on their own.
    static const char* const names[kSizeCount] = {"CIF", "QVGA", "240P", "360P",
                                                  "VGA", "480P", "720P", "1080P"};
    return ratio >= 0 && ratio < kSizeCount ? QString::fromLatin1(names[ratio]) : QString();
}

QString bitRateText(int index)
{
    static const char* const rates[] = {"96", "128", "192", "256", "320"};
    return index >= 0 && index < 5 ? QString::fromLatin1(rates[index]) : QString();
}

int frameRate(int index)
{
    return index >= 0 && index < kRateCount ? 5 * (index + 1) : 0;
}

QString frameRateText(int index)
{
    return index >= 0 && index < kRateCount ? QString::number(frameRate(index)) : QString();
}

QString qualityText(const QVector<QString>& config, int quality, int caption)
{
    QString word;
    if (quality >= 0 && quality <= 2)
        word = config.value(LanguageTexts::indexOf(LangGroup::Config, 393 + quality));
    // The second word is appended without a space. Empty parts are kept, so a caption with two
    // spaces in a row splits into three and adds nothing.
    const QStringList parts = config.value(caption).split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (parts.size() == 2)
        word += parts[1];
    return word;
}

QString cameraSummary(const ConfigInfo& c)
{
    return sizeName(c.rec_videoratio);
}

QString micSummary(const ConfigInfo& c)
{
    return QStringLiteral("%1kbps").arg(bitRateText(c.AudioBitRate));
}

QString screenSummary(const QVector<QString>& config, const ConfigInfo& c)
{
    // Passing both texts to one arg call fills the places together, so a percent sign inside a
    // translated word is not taken for a placeholder.
    return QStringLiteral("%1, %2fps")
        .arg(qualityText(config, c.ScreenQuality, kVideoQualityCaption), frameRateText(c.ScreenFrameRate));
}

// Example: a camera has sizes 0, 1 and 4 while 7 is checked. At s = 7 the check moves to 0, 1 and
// then 4, so 4 ends checked and ratioSignals holds 0, 1, 4. If no smaller size is supported, or
// caps is null, the check stays where it was and nothing is signalled.
SizeChoice chooseSize(const CamDeviceInfo* caps, int checked)
{
    SizeChoice out;
    out.checked = checked;
    for (int s = 0; s < kSizeCount; ++s)
        out.enabled[s] = caps && caps->supported[s];
    // A size the camera lacks hands its check down to the smaller sizes it
    // has, each in turn, so the largest of them ends checked.
    for (int s = 2; s < kSizeCount; ++s) {
        if (out.enabled[s] || out.checked != s)
            continue;
        for (int smaller = 0; smaller < s; ++smaller) {
            if (!out.enabled[smaller])
                continue;
            out.checked = smaller;
            out.ratioSignals.append(smaller);
        }
    }
    return out;
}

RateChoice chooseRate(int minFps, int maxFps)
{
    RateChoice out;
    for (int i = 0; i < kRateCount; ++i) {
        // Both ends count, and the rates rise with i, so the last match is the highest. A range of
        // 12 to 24 enables 15 and 20 and selects index 3.
        out.enabled[i] = minFps <= frameRate(i) && frameRate(i) <= maxFps;
        if (out.enabled[i])
            out.selected = i;
    }
    return out;
}

int defaultRatio(const QVector<CamDeviceInfo>& records, int index)
{
    if (index < 0 || index >= records.size())
        return 6;
    // Starts below 1080P, so a camera with sizes 4 and 7 is reset to 4.
    for (int s = 6; s >= 0; --s)
        if (records[index].supported[s])
            return s;
    return 6;
}

bool hasCameraCapability(const QVector<CamDeviceInfo>& records)
{
    for (const CamDeviceInfo& r : records)
        for (bool s : r.supported)
            if (s)
                return true;
    return false;
}

} // namespace RecordSettingsRules
