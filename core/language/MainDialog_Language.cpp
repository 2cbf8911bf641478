#include "mainwindow/Note_MainDialog.h"

#include <QDebug>

// Fills the language lists once, right after the settings were read. A
// negative language number follows the system locale and is replaced by the
// number found, so the settings written at exit keep that choice.
void Note_MainDialog::LoadLanguageFile()
{
    const QString path = loadLanguage(config_info.language);
    qDebug() << "LoadLanguageFile | language :" << m_strLoadLanguage << "| path :" << path;
}
