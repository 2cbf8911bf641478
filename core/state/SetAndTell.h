#pragma once

#include <utility>

// A controller's setter: gives the field its new value and answers whether it
// changed, so the caller sends its own signal only for a real change.
template <typename T, typename V> bool setAndTell(T& field, V&& value)
{
    if (field == value)
        return false;
    field = std::forward<V>(value);
    return true;
}
