// Renewel's hand-over INI: read, blanked and written back as a run does.
#include "fuzz/FuzzInput.h"
#include "updater/HandoverIni.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString path = fuzzing::freshFolder() + QStringLiteral("/handover.ini");
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    renewel::HandoverIni ini(path);
    ini.readManagerParams();
    ini.stripFolderParams();
    ini.readAskSettings();
    ini.clearManagerParams();
    ini.saveAskSettings(QStringLiteral("2.0.0"));
    ini.readManagerParams();
    return 0;
}
