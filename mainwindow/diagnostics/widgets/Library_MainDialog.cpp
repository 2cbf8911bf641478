/*
 * Packs a sample project into an archive and shows the archives of the sample folder as a row of
 * labels, using the external zip and unzip programs. BtnZip starts zip and returns while it works;
 * BtnOutput runs unzip and waits for it, once for the listing and once more for a thumbnail. The
 * two meet only through the files in m_sampleFolder, so a listing made while zip is still running
 * may not include its result. m_items holds the labels of the last listing until clearItems
 * deletes them.
 */
#include "mainwindow/diagnostics/widgets/Library_MainDialog.h"

#include "core/diagnostics/SampleTools.h"
#include "core/log/Log.h"

#include <QDebug>
#include <QDir>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QProcess>
#include <QPushButton>

namespace
{
// Debian's zip and unzip stand in for the Windows tools.
const char kZipProgram[] = "zip";
const char kUnzipProgram[] = "unzip";
const char kCommentFile[] = "file_info.txt";
const char kSampleArchive[] = "Sample1.qdk";
const char kProjectFolder[] = "project";
const int kWaitMs = 30000;
} // namespace

Library_MainDialog::Library_MainDialog(QWidget* parent)
    : QDialog(parent), m_sampleFolder(QDir(vlog::workFolderPath()).filePath(QStringLiteral("library_sample")))
{
    resize(1200, 600);
    auto* zip = new QPushButton(QStringLiteral("Zip"), this);
    auto* output = new QPushButton(QStringLiteral("Output"), this);
    auto* setValue = new QPushButton(QStringLiteral("Set value"), this);
    zip->setGeometry(50, 50, 100, 30);
    output->setGeometry(160, 50, 100, 30);
    setValue->setGeometry(270, 50, 100, 30);
    connect(zip, &QPushButton::clicked, this, &Library_MainDialog::BtnZip);
    connect(output, &QPushButton::clicked, this, &Library_MainDialog::BtnOutput);
    connect(setValue, &QPushButton::clicked, this, &Library_MainDialog::BtnSetValue);
}

void Library_MainDialog::BtnZip()
{
    const QDir sample(m_sampleFolder);
    const QString project = sample.filePath(QLatin1String(kProjectFolder));
    // -r takes in subfolders and -m moves, so zip deletes the project's files once they are in the
    // archive. -j stores names without their folders, and -z reads the archive comment from
    // standard input.
    const QStringList args = {QStringLiteral("-rm"), QStringLiteral("-j"), QStringLiteral("-z"),
                              sample.filePath(QLatin1String(kSampleArchive)), project};
    // Only one zip run exists at a time. An earlier one is stopped and waited for before its
    // object is deleted.
    if (m_Process) {
        m_Process->kill();
        m_Process->waitForFinished(kWaitMs);
        delete m_Process;
    }
    m_Process = new QProcess(this);
    m_Process->setWorkingDirectory(project);
    // Feeds the comment that -z asks for; it has to be set before start, or zip would wait for
    // input.
    m_Process->setStandardInputFile(sample.filePath(QLatin1String(kCommentFile)));
    m_Process->setProcessChannelMode(QProcess::MergedChannels);
    qDebug() << args;
    m_Process->start(QLatin1String(kZipProgram), args);
    // Waits for the start only, not for the end of the packing.
    if (!m_Process->waitForStarted(kWaitMs))
        qDebug() << "m_Process failed";
}

void Library_MainDialog::BtnOutput()
{
    clearItems();
    const QDir sample(m_sampleFolder);
    const QFileInfoList archives =
        sample.entryInfoList({QStringLiteral("*.qdk")}, QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo& archive : archives) {
        const QString path = archive.absoluteFilePath();
        QProcess list;
        list.start(QLatin1String(kUnzipProgram), {QStringLiteral("-l"), path});
        // Blocks the dialog for up to 30 seconds, and the thumbnail call below can do so again for
        // the same archive.
        list.waitForFinished(kWaitMs);
        const QStringList lines =
            QString::fromLocal8Bit(list.readAllStandardOutput()).split(QLatin1Char('\n'));
        const SampleTools::ArchiveListing listing = SampleTools::parseListing(lines);

        QImage image;
        if (!listing.thumbnailEntry.isEmpty()) {
            QProcess extract;
            // -p writes the entry to standard output, so the picture is read from memory and no
            // temporary file is needed.
            extract.start(QLatin1String(kUnzipProgram), {QStringLiteral("-p"), path, listing.thumbnailEntry});
            extract.waitForFinished(kWaitMs);
            QImage loaded;
            if (loaded.loadFromData(extract.readAllStandardOutput()))
                image = loaded.scaled(320, 240, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }

        Item item;
        // Taken before the append, so the first item gets 0 and the index equals its place in
        // m_items.
        item.index = m_items.size();
        item.header = listing.header;
        // The header needs at least four entries, as positions 2 and 3 are read without a test.
        item.page = new QLabel(listing.header.at(2), this);
        item.page->resize(100, 20);
        item.play = new QLabel(listing.header.at(3), this);
        item.play->resize(150, 20);
        item.image = new QLabel(this);
        item.image->resize(320, 240);
        // The choice goes by the entry name, not by the picture: an entry that could not be
        // decoded gives an empty label without the text.
        if (listing.thumbnailEntry.isEmpty())
            item.image->setText(QStringLiteral("No\r\nImage"));
        else
            item.image->setPixmap(QPixmap::fromImage(image));
        item.name = new QLabel(archive.fileName(), this);
        item.name->resize(100, 20);
        m_items.append(item);

        // Columns are 370 apart for pictures 320 wide, a gap of 50: they start at 50, 420, 790 and
        // so on.
        const int x = 50 + 370 * item.index;
        item.image->move(x, 220);
        item.page->move(x, 480);
        item.play->move(x, 500);
        item.name->move(x, 520);
        // Children added to a dialog that is already visible stay hidden until they are shown.
        item.image->show();
        item.page->show();
        item.play->show();
        item.name->show();
    }
}

void Library_MainDialog::BtnSetValue() {}

void Library_MainDialog::clearItems()
{
    // Old labels go with their items, so a second listing does not draw over the first.
    for (const Item& item : qAsConst(m_items)) {
        delete item.image;
        delete item.play;
        delete item.page;
        delete item.name;
    }
    // Dropping the items right after their labels leaves no pointer to a deleted label.
    m_items.clear();
}
