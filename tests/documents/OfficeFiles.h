/*
 * Makes a .docx, a .pptx and an .xlsx by writing small source texts to disk and running
 * LibreOffice over them one at a time. make() drives the work: the sources go into a src
 * subfolder, saveAs() leaves each result beside its source, and the result is then moved up into
 * the caller's folder. The conversions share one profile folder below that folder. A conversion or
 * move that fails shows as an empty path in Fixtures, so a caller has to check each path before
 * using it.
 */
#pragma once
// Small office documents for the conversion tests, written by the test: flat
// OpenDocument text and a table, saved as .docx, .xlsx and .pptx by
// LibreOffice itself (one private profile for all of them).

#include "platform/office/OfficeConverter.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QUrl>

namespace officefiles
{

// True only when the file opened and took every byte. An existing file is overwritten. The QFile
// closes on return, so the text is on disk before a converter reads it.
inline bool write(const QString& path, const QByteArray& text)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(text) == text.size();
}

// Two pages of text, two slides and one sheet.
inline const char* twoPageText()
{
    // The XML declaration must be the very first characters, so it follows the opening bracket
    // directly. Style P2 breaks the page before the second paragraph; without it both lines would
    // share one page.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:fo="urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:automatic-styles><style:style style:name="P2" style:family="paragraph">
<style:paragraph-properties fo:break-before="page"/></style:style></office:automatic-styles>
<office:body><office:text><text:p>First page</text:p><text:p text:style-name="P2">Second page</text:p>
</office:text></office:body></office:document>
)";
}

inline const char* twoSlides()
{
    // Each draw:page element becomes one slide.
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:draw="urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.presentation">
<office:body><office:presentation>
<draw:page draw:name="one"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="10cm" svg:height="3cm">
<draw:text-box><text:p>Slide one</text:p></draw:text-box></draw:frame></draw:page>
<draw:page draw:name="two"><draw:frame svg:x="2cm" svg:y="2cm" svg:width="10cm" svg:height="3cm">
<draw:text-box><text:p>Slide two</text:p></draw:text-box></draw:frame></draw:page>
</office:presentation></office:body></office:document>
)";
}

// Saves `source` as `format` beside it; the new file's path, empty on failure.
inline QString saveAs(const QString& soffice, const QString& profile, const QString& source, const QString& format)
{
    QProcess p;
    const QString dir = QFileInfo(source).absolutePath();
    // The profile has to be given as a URL, not a plain path. A separate profile keeps this run
    // apart from a LibreOffice the user already has open.
    p.start(soffice, {QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile).toString(),
                      QStringLiteral("--headless"), QStringLiteral("--convert-to"), format,
                      QStringLiteral("--outdir"), dir, source});
    // Waits up to four minutes, and is also false when the program did not start. After kill() the
    // second wait lets the process end before its QProcess is destroyed.
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    // The output file decides success, not the exit code. `format` serves as both the conversion
    // target and the suffix, so it must be a bare extension: letter.fodt with docx gives
    // letter.docx.
    const QString out = dir + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QLatin1Char('.') + format;
    return QFile::exists(out) ? out : QString();
}

struct Fixtures {
    QString docx, xlsx, pptx;
};

// The three documents in `dir`; empty paths where LibreOffice is missing.
inline Fixtures make(const QString& dir)
{
    Fixtures f;
    const QString soffice = office::findSoffice();
    if (soffice.isEmpty())
        return f;
    const QString profile = dir + QStringLiteral("/profile");
    const QString src = dir + QStringLiteral("/src");
    QDir().mkpath(src);
    write(src + QStringLiteral("/letter.fodt"), twoPageText());
    write(src + QStringLiteral("/talk.fodp"), twoSlides());
    write(src + QStringLiteral("/sums.csv"), "a,b\n1,2\n3,4\n");
    const QString docx = saveAs(soffice, profile, src + QStringLiteral("/letter.fodt"), QStringLiteral("docx"));
    const QString pptx = saveAs(soffice, profile, src + QStringLiteral("/talk.fodp"), QStringLiteral("pptx"));
    const QString xlsx = saveAs(soffice, profile, src + QStringLiteral("/sums.csv"), QStringLiteral("xlsx"));
    // Each document alone in the folder it is converted in.
    auto place = [&dir](const QString& file) {
        // rename() does not replace an existing file, so a second make() in the same folder yields
        // empty paths.
        if (file.isEmpty())
            return QString();
        const QString target = dir + QLatin1Char('/') + QFileInfo(file).fileName();
        return QFile::rename(file, target) ? target : QString();
    };
    f.docx = place(docx);
    f.pptx = place(pptx);
    f.xlsx = place(xlsx);
    return f;
}

} // namespace officefiles
