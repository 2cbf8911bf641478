#pragma once
// Office documents turned into PDF by LibreOffice run headless. A converter
// keeps one private profile folder for its whole life, so it never shares or
// locks the user's own LibreOffice settings and only its first run pays for
// making the profile. Its runs go one at a time, and a run that does not end
// within its time limit is killed with everything it started.

#include <QMutex>
#include <QString>

#include <memory>

class QTemporaryDir;

namespace office
{

// The absolute path of "soffice" in PATH or the usual install places; empty
// when LibreOffice is not installed.
QString findSoffice();
// Pages of a PDF as qpdf counts them; -1 when it cannot be read.
int pdfPageCount(const QString& pdfPath);

struct Result {
    bool ok = false;
    QString pdfPath; // the written PDF, in the output folder
    int pageCount = 0;
    QString error; // why it failed, for the log
};

class Converter
{
public:
    Converter();
    ~Converter();
    // The program run for a conversion; empty means not installed.
    void setProgram(const QString& absolutePath) { m_program = absolutePath; }
    QString program() const { return m_program; }
    bool isInstalled() const;
    void setTimeLimit(int ms) { m_timeLimitMs = ms; }
    int timeLimit() const { return m_timeLimitMs; }

    // Converts `source` into `<outDir>/<complete base name>.pdf`. Succeeds only
    // when that PDF exists and has at least one page.
    Result toPdf(const QString& source, const QString& outDir) const;

private:
    QString m_program;
    int m_timeLimitMs = 180000;
    mutable QMutex m_lock;
    mutable std::unique_ptr<QTemporaryDir> m_profile;
};

} // namespace office
