#pragma once

#include "core/settings/ConfigDefaults.h"
#include "core/settings/ConfigInfo.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringList>

// What a read of "Config.ini" found, for the caller's members and the log.
struct ConfigLoadResult {
    bool fileFound = false; // a file stood at the path
    bool fileRead = false;  // it could be opened and read
    // Lines, keys and values that were not taken, one entry each ("line 7:
    // no key=value", "[Record] VideoRatio=12: out of range"). They are also
    // logged as they are found.
    QStringList skipped;
    // "MicDevice" exactly as the file held it; empty when missing.
    QString initMicDevice;
};

// "Config.ini": an INI file in UTF-8, read and written through QSettings.
class ConfigFile
{
public:
    explicit ConfigFile(QString path);

    const QString& path() const { return m_path; }

    // Reads the file over a record that holds the defaults. A key that is
    // missing, a value that does not convert and an index outside its range
    // all leave the field as it is. Lines that are not INI (garbage, a cut
    // last line, control characters, broken group headers) are skipped and
    // logged; the rest of the file is still read.
    ConfigLoadResult load(ConfigInfo& c) const;

    struct SaveOptions {
        // The no-microphone entry of the current language; such a device
        // name is stored as "NONE".
        QString noMicText;
        // Keys of the old file that the record does not name stay in it;
        // false rebuilds the file from the record alone.
        bool keepUnknownKeys = true;
    };

    // Writes every key of the record. The new file replaces the old one in
    // one step: on any failure the old file is left exactly as it was. The
    // settings folder is created when missing.
    bool save(const ConfigInfo& c, const SaveOptions& options, QString* error = nullptr) const;
    bool save(const ConfigInfo& c, QString* error = nullptr) const { return save(c, SaveOptions(), error); }

    // The most of a settings file that is read, and the longest line: a
    // longer line is skipped alone, the lines past the limit with it.
    static constexpr qint64 kMaxFileSize = 1 << 20;
    static constexpr qint64 kMaxLineLength = 64 * 1024;

    // The file's text up to kMaxFileSize with each over-long line left
    // empty (the others keep their numbers); what is dropped is described
    // in *skipped.
    static QByteArray readBounded(QIODevice& file, QStringList* skipped);

    // The lines of `raw` that QSettings may see: sections and key=value
    // lines in valid UTF-8 without control characters. Whatever is dropped
    // is described in *skipped.
    static QByteArray cleanText(const QByteArray& raw, QStringList* skipped);

private:
    QString m_path;
};

// The settings reader's whole run: the defaults, then (at start-up only) the
// file. Logs the steps of the run.
ConfigLoadResult LoadConfigInfo(ConfigInfo& c, const ConfigEnvironment& env, const QString& configFile,
                                bool bInit, bool bKeepOnline);
