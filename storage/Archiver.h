#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVector>

// The 7-Zip command line, started by absolute path with an argument list,
// on the calling thread. Its standard output is read on that same thread and
// turned into progress values.
class Archiver : public QObject
{
    Q_OBJECT
public:
    explicit Archiver(QObject* parent = nullptr);

    // "7za" from the system folders; empty when it is not installed.
    static QString defaultProgram();
    void setProgram(const QString& absolutePath) { m_program = absolutePath; }
    QString program() const { return m_program; }

    struct Result {
        bool started = false;
        bool everythingOk = false; // the archiver said "Everything is Ok"
        bool listing = false;      // a listing, which never says "Everything is Ok"
        bool stalled = false;      // stopped after making no progress for the stall limit
        int exitCode = -1;
        QString output; // standard output and error, for the log
        // errno of the step that failed: the archiver's own "errno=" report,
        // or the sync or rename of a replacing pack; 0 when none is known.
        int error = 0;
        bool ok() const { return started && (everythingOk || listing) && exitCode == 0; }
    };

    // How a pack names and treats what it adds.
    struct PackOptions {
        bool underFolder = false; // entries keep the folder's name ("<folder>/<file>")
        bool deleteAdded = true;  // the files are deleted once the archive is written
    };

    // Adds every file of `workDir/<folderName>` to `archive`, stored without
    // compression; by default without the folder in the entry names, and the
    // files are deleted once added.
    Result pack(const QString& archive, const QString& workDir, const QString& folderName,
                const PackOptions& options);
    Result pack(const QString& archive, const QString& workDir, const QString& folderName)
    {
        return pack(archive, workDir, folderName, PackOptions());
    }

    // Packs into a new file beside `target` and moves it over `target` only
    // once the archiver reported success and its listing holds every file of
    // the folder with the size it had, so there is always either the old
    // file or the complete new one, and 7-Zip never adds to an existing
    // archive. The new file is synced before the rename and the folder
    // after it; a failed sync or rename fails the pack and leaves the
    // target as it was. True when the new archive is in place.
    bool packReplacing(const QString& target, const QString& workDir, const QString& folderName,
                       const PackOptions& options, Result* result = nullptr);

    // One entry of an archive's listing, with the kind the archiver lists for
    // it (a tar's mode and link fields, a 7z's attributes).
    struct Entry {
        enum class Kind { File, Folder, SymbolicLink, HardLink, Special };
        QString path;
        qint64 size = -1;
        Kind kind = Kind::File;
    };
    // Reads the output of "7za l -slt -ba".
    static QVector<Entry> parseListing(const QString& output);

    // Entry paths of an archive; false when it cannot be listed.
    bool list(const QString& archive, QStringList* entries, Result* result = nullptr);
    // The same with each file entry's size.
    bool list(const QString& archive, QStringList* entries, QHash<QString, qint64>* sizes,
              Result* result = nullptr);

    // Extracts `archive` into `targetFolder`. Before anything is written the
    // entries are listed, and an archive with an entry that would land
    // outside the folder, or with a link or special file entry, is refused. Afterwards symbolic links are
    // removed and nothing is left that resolves outside the folder.
    Result unpack(const QString& archive, const QString& targetFolder);

    // Progress value of one line of output: the up to three characters before
    // its last '%'; -1 when the line has no such text.
    static int progressOfLine(const QString& line);
    // True when the line reports a successful end.
    static bool isEverythingOk(const QString& line);

    // An archiver that writes nothing and says nothing for this long (a
    // stalled network folder) is stopped and fails: no save waits for ever.
    // VISTREL_ARCHIVER_STALL_MS replaces it (tests set it).
    static constexpr int kStallTimeoutMs = 60000;
    static int stallTimeoutMs();
    // The archiver program the program runs: VISTREL_ARCHIVER when it names
    // an absolute path (tests set it), else defaultProgram().
    static QString configuredProgram();

signals:
    void progress(int percent);

private:
    // The pack alone: the added files stay.
    Result packOnly(const QString& archive, const QString& workDir, const QString& folderName,
                    const PackOptions& options);
    // Removes what a pack of the folder added (what "-sdel" would).
    static void removeAdded(const QString& workDir, const QString& folderName, const PackOptions& options);
    static void removeFiles(const QStringList& files);
    // Entry names and sizes a pack of the folder is to hold.
    static QHash<QString, qint64> filesToPack(const QString& workDir, const QString& folderName,
                                              const PackOptions& options);
    // Renames the synced `temp` over `target` and syncs the folder; the
    // target is as it was unless true. `error` gets the errno of a failure.
    static bool replaceSynced(const QString& temp, const QString& target, int* error);
    // The errno the archiver reported in its output, 0 when none.
    static int systemErrorOf(const QString& output);
    bool holdsAll(const QString& archive, const QHash<QString, qint64>& expected);
    bool listEntries(const QString& archive, QVector<Entry>* entries, Result* result);
    // `growing`: a file whose growth counts as progress (the archive written).
    Result run(const QStringList& args, const QString& workDir, bool reportProgress, bool listing = false,
               const QString& growing = QString());
    void scanOutput(const QByteArray& chunk, Result& result, bool reportProgress);

    QString m_program;
    QString m_lineBuffer;
};
