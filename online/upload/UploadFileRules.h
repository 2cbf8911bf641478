#pragma once

// Which contents file the upload details show when they open, and the
// upload's texts: the record that announces a file and the messages that
// end an upload.

#include <QString>

namespace online::upload
{

// The last saved recording when the details hold no file, one that is gone,
// or when it is a recording made since they last offered one
// (offeredBefore); otherwise the file they hold, so a file the user chose
// after the recording was offered stays chosen, however old it is.
QString fileToOffer(const QString& shown, const QString& lastRecording, const QString& offeredBefore);

// The part of a path after its last "/".
QString fileNameOf(const QString& path);
// "name;category;title;description", as the upload information record carries it.
QString uploadInfo(const QString& file, const QString& category, const QString& title,
                   const QString& description);
// The login panel's logout goes as this ID and password.
bool isLogoutCommand(const QString& id, const QString& password);

// Every ending of an upload says that the file that was sent is as it was.
QString stalledMessage(const QString& server, int answerTimeoutMs);
QString cancelledMessage();
// Where the contents went; the player's address when there is one.
QString completedMessage(const QString& file, const QString& server, const QString& player);

} // namespace online::upload
