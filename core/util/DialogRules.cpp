#include "core/util/DialogRules.h"

#include <QRegularExpression>

#include <algorithm>

namespace dialogrules
{

QString withSuffix(const QString& path, const QString& suffix)
{
    if (path.isEmpty() || suffix.isEmpty() || path.endsWith(suffix, Qt::CaseInsensitive))
        return path;
    QString name = path;
    while (name.endsWith(QLatin1Char('.')))
        name.chop(1);
    return name + suffix;
}

QString filterSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s;)*]+)"));
    const QRegularExpressionMatch m = pattern.match(filter);
    return m.hasMatch() ? m.captured(1) : QString();
}

QSize chooserSize(int lineHeight, const QSize& available)
{
    // Qt's chooser at 100 % shows about 48 by 36 lines of its text.
    constexpr int kColumns = 48, kRows = 36;
    const int h = std::max(lineHeight, 1);
    QSize size(kColumns * h, kRows * h);
    if (available.isValid())
        size = size.boundedTo(available * 9 / 10);
    return size;
}

int messageTextMinimum(int textWidth, int besideText, double scale, int screenWidth)
{
    // Qt's own limits (QMessageBox): it wraps past the soft one.
    constexpr int kSoft = 500, kHard = 1000;
    const int soft = screenWidth > 0 ? std::min(screenWidth / 2, kSoft) : kSoft;
    if (textWidth + besideText <= soft)
        return 0;
    int box = int(kSoft * std::max(scale, 1.0));
    if (screenWidth > 0) {
        const int hard = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, kHard);
        box = std::min({box, screenWidth / 2, hard});
    }
    const int text = std::min(textWidth, box - besideText);
    // Not wider than Qt makes it: its own wrapping stands.
    return text + besideText > soft ? text : 0;
}

} // namespace dialogrules
