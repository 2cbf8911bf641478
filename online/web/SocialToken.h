#pragma once

#include <QString>

namespace online
{

// A fresh social-login token: 128 bits of the system's random generator as 32
// lower-case hexadecimal digits. A token made from the clock and the user id
// could be guessed by anyone who knows them.
QString makeSocialToken();

} // namespace online
