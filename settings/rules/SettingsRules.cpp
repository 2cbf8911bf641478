/*
 * Converts between what dialog controls hold and the values behind them, and parses or builds the
 * short texts that go with them. The functions keep no state between calls, so they can be called
 * in any order. The quality and base-page mappings come in pairs that must stay inverses of each
 * other, with -1 for input outside 0 to 2. Text parsers fall back to a default, an empty string or
 * false instead of raising an error.
 */
#include "settings/rules/SettingsRules.h"

#include <QUrl>

#include <cmath>
#include <cstdlib>

namespace envrules
{

QStringList splitItems(const QString& text)
{
    return text.trimmed().split(QLatin1Char('/'), Qt::KeepEmptyParts);
}

int qualityIndexFor(int videoQuality)
{
    // The mirror 2 - x is its own inverse, so both directions share it: 0 gives 2, and 2 gives 0.
    return videoQuality >= 0 && videoQuality <= 2 ? 2 - videoQuality : -1;
}

int videoQualityFor(int index)
{
    return index >= 0 && index <= 2 ? 2 - index : -1;
}

int basePageIndexFor(int basePage)
{
    // The values are rotated, not mirrored: 0, 1, 2 become 1, 2, 0. A change here needs the
    // matching change in basePageFor().
    switch (basePage) {
    case 0:
        return 1;
    case 1:
        return 2;
    case 2:
        return 0;
    default:
        return -1;
    }
}

int basePageFor(int index)
{
    switch (index) {
    case 0:
        return 2;
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return -1;
    }
}

QString sliderLabel(int value)
{
    return QStringLiteral("%1%").arg(value);
}

int highlightDiameterFor(int sizeSlider)
{
    int offset = 0;
    // Position 50 gives an offset of 40 and so a diameter of 60; 0 or less gives the minimum of
    // 20.
    if (sizeSlider >= 100)
        offset = 80;
    else if (sizeSlider > 0)
        offset = int(std::floor(float(sizeSlider) * 0.8f));
    offset = qBound(0, offset, 80);
    return offset + 20;
}

int highlightAlphaFor(int opacitySlider)
{
    int a = 0;
    // Fractions are dropped: position 50 gives 127, not 128.
    if (opacitySlider >= 100)
        a = 255;
    else if (opacitySlider > 0)
        a = int(std::floor(float(opacitySlider) * 2.55f));
    return qBound(0, a, 255);
}

int sampleRadius(int diameter, double ratio)
{
    return int(int(diameter * ratio) * 0.5);
}

bool parseRgb(const QString& text, QColor* rgb)
{
    const QStringList parts = text.trimmed().split(QLatin1Char('/'), Qt::KeepEmptyParts);
    // Only the number of parts decides success: "10/x/30" returns true with green 0, while "10/20"
    // returns false and leaves *rgb untouched.
    if (parts.size() != 3)
        return false;
    // toInt gives 0 for a part that is no number.
    *rgb = QColor(parts[0].toInt(), parts[1].toInt(), parts[2].toInt());
    return true;
}

QString rgbText(const QColor& c)
{
    return QStringLiteral("%1/%2/%3").arg(c.red()).arg(c.green()).arg(c.blue());
}

bool autoStopAccepted(int hour, int minute, int second)
{
    const int total = (hour * 60 + minute) * 60 + second;
    return !(total >= 1 && total <= 9);
}

int resolutionIndexFor(const QString& name)
{
    static const char* const tokens[] = {"CIF", "QVGA", "240P", "360P", "VGA", "480P", "720P", "1080P"};
    // The position in the table is the returned index, so reordering tokens changes results as
    // well as the search order. The bound 8 must match the table's length.
    for (int i = 0; i < 8; ++i)
        if (name.contains(QLatin1String(tokens[i]), Qt::CaseSensitive))
            return i;
    return -1;
}

int closestValue(const QVector<int>& list, int value)
{
    if (list.isEmpty())
        return 0;
    int best = list.first();
    for (int v : list)
        if (std::abs(qint64(v) - value) < std::abs(qint64(best) - value))
            best = v;
    return best;
}

bool micTestDone(qint64 recordedMs, int elapsedMs, int lengthMs, int stepMs)
{
    // With a length of 10000 and a step of 200, the test ends at 9900 ms recorded or 20000 ms
    // elapsed.
    return recordedMs >= lengthMs - stepMs / 2 || elapsedMs >= 2 * lengthMs;
}

MicTestFormat micTestFormat(const QString& bitRateText)
{
    QString t = bitRateText;
    const int paren = t.indexOf(QLatin1Char('('));
    if (paren >= 0)
        t = t.left(paren);
    t = t.trimmed();
    // "192 kbps": the leading number.
    int end = 0;
    while (end < t.size() && t[end].isDigit())
        ++end;
    MicTestFormat f;
    f.kbps = t.left(end).toInt();
    // An unlisted rate keeps the struct's 48000 and 2; text without leading digits also leaves
    // kbps at 0.
    switch (f.kbps) {
    case 96:
        f.sampleRate = 24000, f.quality = 0;
        break;
    case 128:
        f.sampleRate = 44100, f.quality = 1;
        break;
    case 192:
        f.sampleRate = 48000, f.quality = 2;
        break;
    case 256:
        f.sampleRate = 64000, f.quality = 3;
        break;
    case 320:
        f.sampleRate = 96000, f.quality = 4;
        break;
    default:
        break;
    }
    return f;
}

QString shortcutDefault(int row)
{
    static const char* const defaults[kShortcutRows] = {
        "F12",          "Shift+F12", "Shift+C",   "F9",           "Ctrl+Shift+E", "F10",
        "Ctrl+Shift+C", "Ctrl+M",    "F8",        "Ctrl+Shift+H", "Shift+Alt+H",  "Ctrl+Z",
        "Ctrl+Shift+Z", "Page Up",   "Page Down", "Ctrl+V",       "Alt+F9",       "Alt+F12"};
    // Rows count from 1, hence the shift: row 1 gives "F12", while 0 or 19 gives an empty string.
    return row >= 1 && row <= kShortcutRows ? QString::fromLatin1(defaults[row - 1]) : QString();
}

QString shortcutText(bool ctrl, bool shift, bool alt, const QString& key)
{
    QString text;
    auto add = [&text](const QString& part) {
        text = text.isEmpty() ? part : text + QLatin1Char('+') + part;
    };
    if (ctrl)
        add(QStringLiteral("Ctrl"));
    if (shift)
        add(QStringLiteral("Shift"));
    if (alt)
        add(QStringLiteral("Alt"));
    if (!key.isEmpty())
        add(key);
    return text;
}

bool markDuplicates(const QStringList& texts, QVector<bool>* marked)
{
    // Resizes the vector to match texts and clears marks from an earlier call.
    marked->fill(false, texts.size());
    bool any = false;
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j)
            if (!texts[i].isEmpty() && texts[i] == texts[j]) {
                (*marked)[i] = (*marked)[j] = true;
                any = true;
            }
    return any;
}

bool isWebAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    // The host test turns down text without a scheme, which parses as a plain path.
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace envrules
