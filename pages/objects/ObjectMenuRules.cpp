/*
 * Matches a button name against a fixed table to find its menu entry, and turns a page point into
 * view pixels; it keeps no state.
 */
#include "pages/objects/ObjectMenuRules.h"

#include <cmath>

namespace ObjectMenuRules
{

namespace
{
constexpr int kPdfNote = 3;
} // namespace

Entry EntryFor(const QString& button, int noteType)
{
    static const struct {
        const char* name;
        Entry entry;
    } entries[] = {
        {"Invert", Entry::Invert}, {"GrayInvert", Entry::GrayInvert}, {"Cut", Entry::Cut},
        {"Copy", Entry::Copy},     {"Paste", Entry::Paste},           {"Delete", Entry::Delete},
        {"All", Entry::All},       {"Reset", Entry::Reset},
    };
    for (const auto& e : entries) {
        if (button != QLatin1String(e.name))
            continue;
        if (e.entry == Entry::Invert && noteType != kPdfNote)
            return Entry::None;
        return e.entry;
    }
    return Entry::None;
}

QPoint PageToView(QPoint page, double s, int hs, int vs)
{
    // Scroll comes off after rounding: page x 7 at scale 1.5 with hs 4 gives ceil(10.5) - 4 = 7.
    return QPoint(int(std::ceil(page.x() * s)) - hs, int(std::ceil(page.y() * s)) - vs);
}

} // namespace ObjectMenuRules
