#pragma once

#include <QString>

namespace workfolder
{

// The work folder may hold a recording only when it is a folder of this user
// that nobody else can read or write.
bool isPrivate(const QString& path, QString* why);

} // namespace workfolder
