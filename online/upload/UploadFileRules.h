#pragma once

// Which contents file the upload details show when they open.

#include <QString>

namespace online::upload
{

// The last saved recording when the details hold no file, one that is gone,
// or one older than that recording; otherwise the file they hold.
QString fileToOffer(const QString& shown, const QString& lastRecording);

} // namespace online::upload
