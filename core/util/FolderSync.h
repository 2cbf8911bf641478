#pragma once

#include <QString>

// A rename into a folder is on the disk once the folder itself is synced:
// after a power cut or a kill one finds the new file or the old one, never an
// older state. Returns 0 when synced, else the errno of the failure; a
// folder whose file system cannot sync folders (EINVAL, ENOTSUP) counts as
// synced, there is nothing more to wait for.
int SyncFolder(const QString& folder);
