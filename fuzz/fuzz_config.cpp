// "Config.ini", read over the defaults as at start-up.
#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigFile.h"
#include "fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzing::init();
    const QString dir = fuzzing::freshFolder();
    const QString path = dir + QStringLiteral("/Config.ini");
    fuzzing::writeFile(path, fuzzing::bytes(data, size));
    ConfigEnvironment env;
    env.desktopFolder = dir;
    env.primaryScreenSize = QSize(1920, 1080);
    ConfigInfo c;
    ApplyConfigDefaults(c, env, true, false);
    ConfigFile(path).load(c);
    return 0;
}
