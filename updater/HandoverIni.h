#pragma once

// The hand-over INI: the file whose path is Renewel's only argument. The side
// that hands an update over writes ten parameters into [AutoUpdate]; Renewel
// reads and blanks them at once and keeps its three ask settings beside them.

#include <QString>
#include <QStringList>

namespace renewel
{

// Writes one key the way a profile function does: the rest of the file, its
// byte-order mark and its line ends stay as they are; a missing group or file
// is created. The value is quoted only where the INI reader would otherwise
// change it (commas, quotes, backslashes, outer blanks).
bool writeProfileString(const QString& file, const QString& group, const QString& key, const QString& value);

class HandoverIni
{
public:
    enum Param {
        DownloadUrl = 1,
        WorkFolder = 2,
        ProductLineStart = 3,
        ProductName = 4,
        Unused5 = 5,
        ProductLineEnd = 6,
        CurrentVersion = 7,
        InstallFolder = 8,
        MainProgram = 9,
        Language = 10,
    };
    static constexpr int kParamCount = 10;

    explicit HandoverIni(const QString& iniPath = QString());

    QString iniPath() const { return m_iniPath; }

    void readManagerParams();
    void clearManagerParams();
    // Removes one trailing separator from the URL and the two folders.
    void stripFolderParams();

    void readAskSettings();
    // Writes the three ask settings; a waiting download is recorded with the
    // version offered now.
    void saveAskSettings(const QString& newVersion);

    QString param(int n) const;
    void setParam(int n, const QString& value);

    static void stripTrailingSeparator(QString& path);

    QString m_nextAskDate;
    bool m_backgroundDownload = false;
    QString m_backgroundDownloadVersion;

private:
    QString m_iniPath;
    QStringList m_params;
};

} // namespace renewel
