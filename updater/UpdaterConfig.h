#pragma once

// Renewel's own settings, "Renewel.ini" in the user's configuration folder
// (group [Renewel]). None needs to be set: each has a shipped default.

#include <QByteArray>
#include <QString>

namespace renewel::config
{

// PEM of the key that update archives are signed for. "UpdatePublicKeyFile"
// names a PEM file; empty uses the key shipped with the program.
QByteArray updatePublicKey();
// "WebServiceHost": the maker's web host, for the update-history page.
QString webServiceHost();
QString updateHistoryUrl();
// "MainProgramExitTimeout": seconds to wait for the main program to end
// after the close request before the installation is left alone.
int mainProgramExitTimeoutMs();
// Where an install in progress is journalled.
QString journalPath();

} // namespace renewel::config
