/*
 * Lets callers reach the numbered shortcut fields of the settings record by index. Two tables of
 * member pointers turn a number into a field, and the accessors check the number before they use
 * them.
 */
#include "core/settings/ConfigInfo.h"

#include <QDebug>

namespace
{

using C = ConfigInfo;

// Index n - 1 holds the member for shortcut n. Both tables must keep this order, or a shortcut's
// switch and its key text would belong to different numbers.
bool C::*const kUse[C::kShortKeyCount] = {
    &C::ShortKey1_Use,  &C::ShortKey2_Use,  &C::ShortKey3_Use,  &C::ShortKey4_Use,  &C::ShortKey5_Use,
    &C::ShortKey6_Use,  &C::ShortKey7_Use,  &C::ShortKey8_Use,  &C::ShortKey9_Use,  &C::ShortKey10_Use,
    &C::ShortKey11_Use, &C::ShortKey12_Use, &C::ShortKey13_Use, &C::ShortKey14_Use, &C::ShortKey15_Use,
    &C::ShortKey16_Use, &C::ShortKey17_Use, &C::ShortKey18_Use,
};

QString C::*const kValue[C::kShortKeyCount] = {
    &C::ShortKey1_Value,  &C::ShortKey2_Value,  &C::ShortKey3_Value,  &C::ShortKey4_Value,
    &C::ShortKey5_Value,  &C::ShortKey6_Value,  &C::ShortKey7_Value,  &C::ShortKey8_Value,
    &C::ShortKey9_Value,  &C::ShortKey10_Value, &C::ShortKey11_Value, &C::ShortKey12_Value,
    &C::ShortKey13_Value, &C::ShortKey14_Value, &C::ShortKey15_Value, &C::ShortKey16_Value,
    &C::ShortKey17_Value, &C::ShortKey18_Value,
};

// A number outside 1..18 is a caller's bug; it gets a scratch entry that
// belongs to no key, so nothing real is changed through it.
bool validShortKey(int n)
{
    if (n >= 1 && n <= C::kShortKeyCount)
        return true;
    qWarning() << "ConfigInfo | no shortcut number" << n;
    return false;
}

} // namespace

bool& ConfigInfo::ShortKeyUse(int n)
{
    // One per thread, so two threads with bad numbers do not share it; it is reset at each such
    // call.
    static thread_local bool scratch;
    if (!validShortKey(n))
        return scratch = false;
    return this->*kUse[n - 1];
}

bool ConfigInfo::ShortKeyUse(int n) const
{
    // The check comes first, so the table is not indexed with a bad number; the answer is then
    // false.
    return validShortKey(n) && this->*kUse[n - 1];
}

QString& ConfigInfo::ShortKeyValue(int n)
{
    static thread_local QString scratch;
    if (!validShortKey(n)) {
        scratch.clear();
        return scratch;
    }
    return this->*kValue[n - 1];
}

const QString& ConfigInfo::ShortKeyValue(int n) const
{
    // Static because the function returns a reference, which must stay valid after the call.
    static const QString none;
    return validShortKey(n) ? this->*kValue[n - 1] : none;
}
