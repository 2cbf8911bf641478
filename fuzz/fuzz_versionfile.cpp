// "UpdateVersion.inf", every list read and checked as the installer does.
#include "fuzz/FuzzInput.h"
#include "updater/VersionFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString path = fuzzing::freshFolder() + QStringLiteral("/UpdateVersion.inf");
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    renewel::VersionFile v;
    renewel::VersionFile::readNewVersion(path);
    v.readDeleteList(path);
    v.readExecuteList(path);
    v.readRegServerList(path);
    v.readFileName(path);
    for (const QStringList* list : {&v.m_deleteFiles, &v.m_deleteFolders, &v.m_executeFiles, &v.m_regServerFiles}) {
        for (const QString& entry : *list)
            renewel::isSafeListEntry(entry);
    }
    return 0;
}
