#pragma once

#include <QString>

// A rename into a folder is on the disk once the folder itself is synced:
// after a power cut or a kill one finds the new file or the old one, never an
// older state. Failures are not reported; the rename has happened either way.
void SyncFolder(const QString& folder);
