#include "panels/menu/SidePanels.h"

namespace
{

struct PanelRow {
    const char* name;
    int level;
};

const PanelRow kPanels[] = {
    {"MenuWidget", 1},
    {"PDFLoadWidget", 2},
    {"ImageLoadWidget", 2},
    {"PageExportWidget", 2},
    {"MultiWriteWidget", 2},
    {"ContentsUploadWidget", 2},
    {"ConfigWidget", 2},
    {"InfoWidget", 2},
    {"ContentsUploadLoginWidget", 3},
    {"ContentsUploadInfoWidget", 3},
    {"FolderWidget", 3},
    {"UseEnvWidget", 3},
    {"ContentsSetWidget", 3},
    {"ContentsUploadSetWidget", 3},
    {"OptionWidget", 3},
    {"LanguageWidget", 3},
    {"RecCameraSetWidget", 4},
    {"RecMicSetWidget", 4},
    {"RecScreenSetWidget", 4},
};

} // namespace

int SidePanels::level(const QString& name)
{
    for (const PanelRow& p : kPanels)
        if (name == QLatin1String(p.name))
            return p.level;
    return 0;
}

QStringList SidePanels::closedBy(int level)
{
    QStringList names;
    for (const PanelRow& p : kPanels)
        if (level <= p.level)
            names << QString::fromLatin1(p.name);
    return names;
}

QString SidePanels::hideSlot(const QString& name)
{
    if (level(name) == 0)
        return {};
    if (name == QLatin1String("UseEnvWidget"))
        return QStringLiteral("OptConfig_UseEnvWidget_Hide");
    return QStringLiteral("Opt") + name + QStringLiteral("_Hide");
}

QString SidePanels::memberName(const QString& name)
{
    if (name == QLatin1String("MultiWriteWidget"))
        return QStringLiteral("MultiWrite");
    return name;
}

QRect SidePanels::openFrom(const QString& name, int width, int height)
{
    // The menu comes in from beyond the left edge; a side panel slides out
    // from under its parent.
    return isMenu(name) ? QRect(-width, 0, width, height) : QRect(0, 0, width, height);
}

QRect SidePanels::openTo(const QString& name, int width, int height, int offset)
{
    Q_UNUSED(name)
    return QRect(offset, 0, width, height);
}
