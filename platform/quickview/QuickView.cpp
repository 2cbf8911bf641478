#include "platform/quickview/QuickView.h"

#include "core/install/InstallLayout.h"
#include "core/install/ModuleApi.h"

#include <QDir>

namespace quickview
{

QString moduleFile()
{
    return QStringLiteral("libvistrel_quickview.so");
}

const Api* api(QString* why)
{
    return installlayout::moduleApi<Api>(QDir(installlayout::libraryFolder()).absoluteFilePath(moduleFile()),
                                         "vistrel_quickview_api", "quickview | Qt Quick pages", why);
}

} // namespace quickview
