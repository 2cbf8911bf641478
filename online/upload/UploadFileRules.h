#pragma once

// Which contents file the upload details show when they open.

#include <QString>

namespace online::upload
{

// The last saved recording when the details hold no file, one that is gone,
// or when it is a recording made since they last offered one
// (offeredBefore); otherwise the file they hold, so a file the user chose
// after the recording was offered stays chosen, however old it is.
QString fileToOffer(const QString& shown, const QString& lastRecording, const QString& offeredBefore);

} // namespace online::upload
