#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QVector>

// What the settings dialog's controls mean, without any widget: index and
// value mappings, slider scales, the automatic-stop time check, the shortcut
// texts and the small parsers the pages share.
namespace envrules
{

// Combo items from one language text: trimmed, split at "/", empty parts kept.
QStringList splitItems(const QString& text);

// Quality combo lists low to high; the stored value runs the other way.
int qualityIndexFor(int videoQuality); // -1: leave the combo
int videoQualityFor(int index);        // -1: store nothing

// Base-page combo: chalk, white, black board.
int basePageIndexFor(int basePage); // -1: leave the combo
int basePageFor(int index);         // -1: emit nothing

// Cursor-highlight sliders (positions 0..100).
QString sliderLabel(int value);
int highlightDiameterFor(int sizeSlider); // 20..100
int highlightAlphaFor(int opacitySlider); // 0..255
// Half the scaled diameter, as the sample circle's radius.
int sampleRadius(int diameter, double ratio);

// "r/g/b" with exactly three parts; a part that is no number reads 0.
bool parseRgb(const QString& text, QColor* rgb);
QString rgbText(const QColor& c);

// Automatic stop: 1 to 9 seconds is too short; 0:00:00 means no stop.
bool autoStopAccepted(int hour, int minute, int second);

// The camera sizes by their token in a resolution name; -1 for none.
// "QVGA" is tested before "VGA".
int resolutionIndexFor(const QString& name);

// The list element nearest to value, the earlier one on a tie; 0 for none.
int closestValue(const QVector<int>& list, int value);

// Wanted sample rate and encoding quality for a bit-rate text ("192 kbps").
struct MicTestFormat {
    int kbps = 0;
    int sampleRate = 48000;
    int quality = 2;
};
MicTestFormat micTestFormat(const QString& bitRateText);
// Whether the microphone test has its sample. A loaded sound server hands the
// sound on seconds late, and what it still holds at the stop is lost: the test
// ends once the file holds the length (up to half a step short), or, from a
// source that sends too little, after twice the length.
bool micTestDone(qint64 recordedMs, int elapsedMs, int lengthMs, int stepMs);

// Shortcut rows 1..18.
constexpr int kShortcutRows = 18;
QString shortcutDefault(int row);
// "Ctrl", "Shift", "Alt" and the key joined by "+", always in that order.
QString shortcutText(bool ctrl, bool shift, bool alt, const QString& key);
// Marks rows (by position in texts) whose text equals another active one;
// empty texts never count. Returns true when any was marked.
bool markDuplicates(const QStringList& texts, QVector<bool>* marked);

// Web pages of the information page: http and https addresses only.
bool isWebAddress(const QString& address);

} // namespace envrules
