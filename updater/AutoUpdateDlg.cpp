/*
 * Runs one update from the handover to the end of the process. The constructor reads the handover
 * and the version file, then a timer tick shows either the offer or, when an archive is already
 * waiting, the notice. The offer leads through startDownload and downloadFinished to
 * installUpdate; the notice leads there directly. m_handover, m_version and m_reply carry the
 * state between these callbacks, and endRun finishes the run. The lists that delete, run or
 * register files are acted on only after takeSignedLists has replaced them from a verified version
 * file.
 */
#include "updater/AutoUpdateDlg.h"

#include "updater/ArchiveCheck.h"
#include "updater/Display.h"
#include "updater/Downloader.h"
#include "updater/Installer.h"
#include "updater/Launcher.h"
#include "updater/MainProgram.h"
#include "updater/Prompt.h"
#include "updater/UpdateTexts.h"
#include "updater/UpdaterConfig.h"

#include <QCoreApplication>
#include <QDate>
#include <QDebug>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include <climits>

namespace renewel
{

using display::scaled;
using P = HandoverIni;

namespace
{

// The archive's name comes from the version file and becomes part of a path
// in the work folder: it has to stay a bare file name.
bool isPlainFileName(const QString& name)
{
    // "pack.zip" passes; "a/pack.zip", "..\pack.zip", ".." and an empty name are refused.
    // Backslashes count as well, since Windows takes them as separators.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) &&
           name != QLatin1String(".") && name != QLatin1String("..");
}

} // namespace

// Pointers only: setupUi fills them, and the Qt parents own the widgets. Positions are unscaled
// until applyStyles has run.
struct AutoUpdateDlg::Ui {
    QFrame* frame;
    QLabel* labelState;
    QLabel* labelStep;
    QLabel* marks[5];
    QProgressBar* progressBar;
    QLabel* labelImage;
    QPushButton* pushButtonCancel;

    template <class W> static W* make(QWidget* parent, const QString& name, int x, int y, int w, int h)
    {
        W* widget = new W(parent);
        widget->setObjectName(name);
        widget->setGeometry(x, y, w, h);
        return widget;
    }

    void setupUi(QDialog* dlg)
    {
        dlg->setObjectName(QStringLiteral("AutoUpdateDlg"));
        dlg->resize(620, 530);
        dlg->setFont(QFont(QStringLiteral("맑은 고딕")));
        dlg->setModal(true);
        dlg->setWindowTitle(QStringLiteral("Renewel"));
        frame = make<QFrame>(dlg, QStringLiteral("frame"), 21, 21, 578, 488);
        frame->setFrameShape(QFrame::NoFrame);
        frame->setFrameShadow(QFrame::Raised);
        labelState = make<QLabel>(frame, QStringLiteral("labelState"), 15, 15, 300, 24);
        labelStep = make<QLabel>(frame, QStringLiteral("labelStep"), 350, 15, 81, 20);
        labelStep->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        labelStep->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (int i = 0; i < 5; ++i)
            marks[i] = make<QLabel>(frame, QStringLiteral("label_s%1").arg(i + 1), 443 + 25 * i, 15, 20, 20);
        progressBar = make<QProgressBar>(frame, QStringLiteral("progressBar"), 25, 54, 528, 35);
        labelImage = make<QLabel>(frame, QStringLiteral("labelImage"), 23, 109, 528, 328);
        labelImage->setFrameShape(QFrame::Box);
        pushButtonCancel = make<QPushButton>(frame, QStringLiteral("pushButtonCancel"), 515, 447, 48, 27);
    }
};

AutoUpdateDlg::AutoUpdateDlg(QWidget* parent) : QDialog(parent), ui(new Ui)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);
    m_scale = display::scale();

    const QStringList args = QCoreApplication::arguments();
    // The first argument is the path of the handover file. The parameters are read before they are
    // cleared, since the rest of the run takes them from m_handover. Without an argument
    // m_handover stays as default-built, and onTimer ends the run if it finds no version or
    // folders.
    if (args.size() >= 2) {
        m_handover = HandoverIni(args.at(1));
        m_handover.readManagerParams();
        m_handover.clearManagerParams();
        m_handover.stripFolderParams();
    }

    // Loaded before the first text() call and before the two dialogs are made, because both are
    // handed this pointer.
    m_texts = new UpdateTexts;
    m_texts->loadLanguage(m_handover.param(P::Language));
    if (m_texts->isRightToLeft)
        setLayoutDirection(Qt::RightToLeft);

    const QString install = m_handover.param(P::InstallFolder);
    if (!install.isEmpty()) {
        const QString oldSelf = install + QLatin1Char('/') + Installer::kSelfOldName;
        // The result is not looked at: if the file cannot be removed now, a later start finds it
        // here and tries again.
        if (QFile::exists(oldSelf))
            QFile::remove(oldSelf);
    }

    m_handover.readAskSettings();

    ui->labelStep->hide();
    ui->pushButtonCancel->setText(text(36));
    ui->labelState->setText(text(0));
    ui->labelStep->setText(QStringLiteral("Step: 1/5"));
    ui->progressBar->setValue(0);
    applyStyles();

    const QString work = m_handover.param(P::WorkFolder);
    m_versionFilePath = work + QStringLiteral("/UpdateVersion.inf");
    // m_newVersion is filled only here. Without a work folder or a version file it stays empty,
    // and onTimer then ends the run without a dialog.
    if (!work.isEmpty() && QFile::exists(m_versionFilePath)) {
        m_version.m_newVersion = VersionFile::readNewVersion(m_versionFilePath);
        // Has to be settled before onTimer picks a dialog by this flag. If the archive was fetched
        // for 2.1 and the version file now says 2.2, the flag is dropped and the user gets the
        // offer instead of the notice.
        if (m_handover.m_backgroundDownload &&
            m_handover.m_backgroundDownloadVersion != m_version.m_newVersion) {
            // The waiting archive belongs to an older offer.
            m_handover.m_backgroundDownload = false;
            m_handover.m_backgroundDownloadVersion.clear();
            m_handover.saveAskSettings(m_version.m_newVersion);
        }
        // These lists are provisional: takeSignedLists replaces them before an install uses them.
        // The archive name from readFileName stays as read here, which is why it is checked with
        // isPlainFileName before it goes into a path.
        m_version.readDeleteList(m_versionFilePath);
        m_version.readExecuteList(m_versionFilePath);
        m_version.readRegServerList(m_versionFilePath);
        m_version.readFileName(m_versionFilePath);
    }

    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &AutoUpdateDlg::clickCancel);
    // The dialogs copy the versions and names when they are built, so they come after the handover
    // and the version file have been read.
    createAskDlg(true);
    createNotifyDlg(true);

    // The decision waits for a timer tick because it may end in quit(), which has no effect before
    // the event loop runs. onTimer stops the timer on its first tick, so it fires once.
    m_timer = new QTimer(this);
    connect(m_timer, &QTimer::timeout, this, &AutoUpdateDlg::onTimer);
    m_timer->start(1000);
}

AutoUpdateDlg::~AutoUpdateDlg()
{
    // The order matters: the dialogs hold a pointer to m_texts and go first. The downloader is
    // deleted here, while m_network, a child of this dialog, still exists; the base class destroys
    // that later.
    createNotifyDlg(false);
    createAskDlg(false);
    delete m_reply;
    delete m_texts;
    delete ui;
}

QString AutoUpdateDlg::text(unsigned index) const
{
    // Gives an empty string while no texts are loaded, so callers need no check of their own.
    return m_texts ? m_texts->text(index) : QString();
}

QString AutoUpdateDlg::productName() const
{
    return m_handover.param(P::ProductName);
}

void AutoUpdateDlg::applyStyles()
{
    const double s = m_scale;
    display::styleDialogFrame(this, ui->frame, s);

    ui->labelState->setStyleSheet(
        QStringLiteral(
            "QLabel {background-color: transparent; border-width: 0px; color: #b7b7b7; font-size: %1pt;}")
            .arg(scaled(9, s)));
    ui->labelImage->setStyleSheet(QStringLiteral("QLabel {border-width: 0px; border-radius: 8px;}"));
    // The opening look is the step 1 state: the banner for not yet installing and only the first
    // mark set. setStep and setBanner change it from there.
    setBanner(false);
    for (int i = 0; i < 5; ++i) {
        ui->marks[i]->setStyleSheet(
            QStringLiteral("QLabel {background-color: transparent; border-width: 0px;}"));
        ui->marks[i]->setPixmap(display::svgPixmap(i == 0 ? QStringLiteral(":/Button/StepAdd")
                                                          : QStringLiteral(":/Button/StepDefault"),
                                                   QSize(scaled(20, s), scaled(20, s))));
    }
    // %2 stands in the style twice, for the bar and for its chunk; one arg() call fills both, so
    // the corners stay equally round.
    ui->progressBar->setStyleSheet(
        QStringLiteral(
            "QProgressBar {background-color: #696969;font-size: %1pt;color: #000000; border-width: 0px; "
            "border-radius: %2px;text-align: center; }QProgressBar::chunk {border-radius: "
            "%2px;background-color: #d9d9d9; }")
            .arg(scaled(7, s))
            .arg(scaled(5, s)));
    ui->pushButtonCancel->setStyleSheet(
        QStringLiteral(
            "QPushButton {font-size: %1pt;Text-align: center;color: #b7b7b7;border-radius: "
            "%2px;border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: "
            "#6f6f6f;}QPushButton:disabled {color: #7d7d7d;background-color: #575757;}")
            .arg(scaled(8, s))
            .arg(scaled(3, s)));

    for (QWidget* w : std::initializer_list<QWidget*>{ui->labelState, ui->labelStep, ui->marks[0],
                                                      ui->marks[1], ui->marks[2], ui->marks[3], ui->marks[4],
                                                      ui->progressBar, ui->labelImage, ui->pushButtonCancel})
        display::scaleGeometry(w, s, false);
}

void AutoUpdateDlg::setBanner(bool installing)
{
    // The match is exact, including case. The named product shows banner 1 and then 2; any other
    // name, an empty one included, shows 2 and then 3.
    const bool ours = m_handover.param(P::ProductName) == QLatin1String("Vistrel");
    QString name;
    if (!installing)
        name = ours ? QStringLiteral(":/Banner/StepBanner1") : QStringLiteral(":/Banner/StepBanner2");
    else
        name = ours ? QStringLiteral(":/Banner/StepBanner2") : QStringLiteral(":/Banner/StepBanner3");
    ui->labelImage->setPixmap(display::svgPixmap(name, QSize(scaled(528, m_scale), scaled(328, m_scale))));
}

void AutoUpdateDlg::setStep(int step, unsigned stateText)
{
    ui->labelState->setText(text(stateText));
    ui->labelStep->setText(QStringLiteral("Step: %1/5").arg(step));
    // A mark is set and not reset, so the marks of earlier steps stay lit. An install begun from
    // the notice goes from step 1 to 3 and leaves the second mark as it was. A step outside 1 to 5
    // changes only the texts.
    if (step >= 1 && step <= 5)
        ui->marks[step - 1]->setPixmap(display::svgPixmap(QStringLiteral(":/Button/StepAdd"),
                                                          QSize(scaled(20, m_scale), scaled(20, m_scale))));
}

void AutoUpdateDlg::setProgress(qint64 value, qint64 maximum)
{
    // The bar counts in int; large archives are shown in coarser units.
    qint64 unit = 1;
    // The added 1 makes up for the division rounding down. For a maximum of 5,000,000,000 the
    // quotient is 2, which would still leave 2,500,000,000 and overflow int; unit 3 gives
    // 1,666,666,666, which fits.
    if (maximum > INT_MAX)
        unit = maximum / INT_MAX + 1;
    ui->progressBar->setMaximum(int(maximum / unit));
    // The value is held between 0 and maximum before it is scaled, so maximum must not be
    // negative. A maximum of 0 gives the bar an empty range, which Qt draws as a busy indicator.
    ui->progressBar->setValue(int(qBound<qint64>(0, value, maximum) / unit));
}

void AutoUpdateDlg::createAskDlg(bool create)
{
    if (create) {
        m_askParams.m_texts = m_texts;
        m_askParams.productName = m_handover.param(P::ProductName);
        m_askParams.title = QStringLiteral("%1 %2").arg(m_handover.param(P::ProductName), text(13));
        m_askParams.currentVersion = m_handover.param(P::CurrentVersion);
        m_askParams.newVersion = m_version.m_newVersion;
        m_askDlg = new AskDlg(this, m_askParams);
        connect(m_askDlg, &AskDlg::AskClicked, this, &AutoUpdateDlg::AskClicked);
    } else if (m_askDlg) {
        // Disconnected first, so that nothing the dialog emits on its way out reaches this object.
        // Resetting the pointer makes a second call with false do nothing.
        m_askDlg->disconnect(this);
        m_askDlg->hide();
        delete m_askDlg;
        m_askDlg = nullptr;
    }
}

void AutoUpdateDlg::createNotifyDlg(bool create)
{
    if (create) {
        m_notifyParams.m_texts = m_texts;
        // All three values go in through one arg() call, so a percent sign followed by a digit in
        // a product name is not filled by the next value.
        m_notifyParams.productLine =
            QStringLiteral("%1 %2 (for %3)")
                .arg(m_handover.param(P::ProductLineStart), m_handover.param(P::ProductName),
                     m_handover.param(P::ProductLineEnd));
        m_notifyParams.currentVersion = m_handover.param(P::CurrentVersion);
        m_notifyParams.newVersion = m_version.m_newVersion;
        m_notifyDlg = new NotifyDlg(this, m_notifyParams);
        connect(m_notifyDlg, &NotifyDlg::NotifyClicked, this, &AutoUpdateDlg::NotifyClicked);
    } else if (m_notifyDlg) {
        m_notifyDlg->disconnect(this);
        m_notifyDlg->hide();
        delete m_notifyDlg;
        m_notifyDlg = nullptr;
    }
}

void AutoUpdateDlg::endRun()
{
    // quit() only asks the event loop to stop and then returns. The code after a call to endRun
    // still runs, so callers have to return without starting anything new.
    close();
    QCoreApplication::quit();
}

void AutoUpdateDlg::critical(const QString& message)
{
    prompt::critical(this, windowTitle(), message);
}

void AutoUpdateDlg::onTimer()
{
    m_timer->stop();
    // Deleted later, not at once, because this slot is running inside the timer's own signal.
    m_timer->deleteLater();
    m_timer = nullptr;

    // A new version and both folders are needed for every path below. If one is missing there is
    // nothing to offer, and the run ends without a message.
    if (m_version.m_newVersion.isEmpty() || m_handover.param(P::WorkFolder).isEmpty() ||
        m_handover.param(P::InstallFolder).isEmpty()) {
        endRun();
        return;
    }
    // The flag is set once a background download has succeeded, so the archive should lie in the
    // work folder and the user only has to agree to the install.
    if (m_handover.m_backgroundDownload) {
        display::showCentred(m_notifyDlg);
        if (prompt::nonInteractive())
            QTimer::singleShot(0, m_notifyDlg, &NotifyDlg::NotifyClicked);
    } else {
        display::showCentred(m_askDlg);
        if (prompt::nonInteractive()) {
            // Tests choose the answer; closing is the default.
            bool ok = false;
            // ok is false when the variable is unset or not a number, and the answer is then 3,
            // close. Emitting the signal instead of calling the handler sends a test down the same
            // path as a click.
            int action = qEnvironmentVariableIntValue("RENEWEL_ASK_ACTION", &ok);
            if (!ok)
                action = 3;
            const int later = qEnvironmentVariableIntValue("RENEWEL_ASK_LATER");
            QTimer::singleShot(0, m_askDlg,
                               [this, action, later] { emit m_askDlg->AskClicked(action, later); });
        }
    }
}

void AutoUpdateDlg::AskClicked(int action, int laterDate)
{
    // Hiding is needed because AskDlg ignores close requests.
    m_askDlg->hide();
    switch (action) {
    case 0:
        // The one place that shows this window. After the notice it is not shown here, and
        // tellFinished allows for that.
        display::showCentred(this);
        m_handover.m_nextAskDate.clear();
        m_handover.saveAskSettings(m_version.m_newVersion);
        setStep(2, 1);
        setProgress(0, 0);
        startDownload(m_handover.param(P::DownloadUrl), m_version.m_fileName);
        break;
    case 1:
        m_handover.m_nextAskDate.clear();
        m_backgroundMode = true;
        // Stays false until downloadFinished(true) sets it. If the process ends halfway through,
        // the next start does not take a partial archive for a waiting one.
        m_handover.m_backgroundDownload = false;
        m_handover.saveAskSettings(m_version.m_newVersion);
        // The main program starts first, so the user can work while this process, its window
        // hidden, goes on downloading.
        runMainProgram(m_handover.param(P::MainProgram));
        startDownload(m_handover.param(P::DownloadUrl), m_version.m_fileName);
        break;
    case 2: {
        QDate date = QDate::currentDate();
        // Index 0 stores no date. The others count from today: 1 adds a day, 2 a week, 3 a month,
        // where addMonths turns 31 January into the last day of February. An index outside 0 to 3,
        // such as -1 for no selection, stores today's date.
        if (laterDate == 0) {
            m_handover.m_nextAskDate.clear();
        } else {
            if (laterDate == 1)
                date = date.addDays(1);
            else if (laterDate == 2)
                date = date.addDays(7);
            else if (laterDate == 3)
                date = date.addMonths(1);
            m_handover.m_nextAskDate = date.toString(QStringLiteral("yyyy-MM-dd"));
        }
        m_handover.saveAskSettings(m_version.m_newVersion);
        endRun();
        break;
    }
    default:
        endRun();
        break;
    }
}

void AutoUpdateDlg::NotifyClicked()
{
    m_notifyDlg->hide();
    // The flag is cleared and saved before the install starts. installUpdate removes the archive
    // whether it succeeds or fails, so a flag left standing would announce an archive that is
    // gone.
    m_handover.m_backgroundDownload = false;
    m_handover.m_backgroundDownloadVersion.clear();
    m_handover.saveAskSettings(m_version.m_newVersion);
    installUpdate(m_handover.param(P::WorkFolder) + QLatin1Char('/') + m_version.m_fileName);
    endRun();
}

void AutoUpdateDlg::clickCancel()
{
    // No downloader means that nothing was started, so there is nothing to ask about. One that has
    // finished makes the click do nothing, because downloadFinished then takes the run to its end.
    if (!m_reply) {
        endRun();
        return;
    }
    if (m_reply->hasFinished())
        return;
    if (prompt::information(nullptr, windowTitle(), text(22), QMessageBox::Yes | QMessageBox::No) ==
        QMessageBox::Yes) {
        // The transfer may have ended while the question was open, so its state is asked again
        // before the abort.
        if (m_reply && m_reply->isRunning())
            m_reply->abort();
        endRun();
    }
}

void AutoUpdateDlg::startDownload(const QString& baseUrl, const QString& fileName)
{
    const QString work = m_handover.param(P::WorkFolder);
    // A name that is not plain is handled as a failed download: no request is sent and no path is
    // built from it.
    if (!isPlainFileName(fileName)) {
        downloadFinished(false);
        return;
    }
    const QString archive = work + QLatin1Char('/') + fileName;
    const QUrl url(baseUrl + QLatin1Char('/') + fileName, QUrl::TolerantMode);
    const QUrl sigUrl(baseUrl + QLatin1Char('/') + fileName + QStringLiteral(".sig"), QUrl::TolerantMode);

    m_network = new QNetworkAccessManager(this);
    m_reply = new Downloader(m_network);
    // Connected before start(), so that no early signal is missed.
    connect(m_reply, &Downloader::sig_progress, this, &AutoUpdateDlg::downloadProgress);
    connect(m_reply, &Downloader::sig_finished, this, &AutoUpdateDlg::downloadFinished);
    // Without a signature the archive is refused when it is checked, as an
    // unsigned archive.
    if (!m_reply->start({{sigUrl, signaturePathFor(archive), true}, {url, archive, false}}))
        downloadFinished(false);
}

void AutoUpdateDlg::downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal)
{
    // A total of 0 or less means that the size is not known at this point; the last known maximum
    // is kept so the bar does not jump.
    if (bytesTotal > 0)
        m_progressMax = bytesTotal;
    setProgress(bytesReceived, m_progressMax);
}

void AutoUpdateDlg::downloadFinished(bool ok)
{
    // Four outcomes: a failure is reported in the foreground and passed over silently in the
    // background; a success is installed at once in the foreground and only noted for the next
    // start in the background. The run ends after each of them.
    if (!ok) {
        if (!m_backgroundMode)
            critical(text(23));
    } else if (m_backgroundMode) {
        m_handover.m_backgroundDownload = true;
        m_handover.saveAskSettings(m_version.m_newVersion);
    } else {
        installUpdate(m_handover.param(P::WorkFolder) + QLatin1Char('/') + m_version.m_fileName);
    }
    endRun();
}

void AutoUpdateDlg::installUpdate(const QString& archivePath)
{
    const QString install = m_handover.param(P::InstallFolder);
    const QString work = m_handover.param(P::WorkFolder);
    const QString backup = work + QStringLiteral("/old");
    const QString unpack = work + QStringLiteral("/new");

    setStep(3, 2);
    ui->pushButtonCancel->setEnabled(false);
    setBanner(true);

    // Checked again here because an install begun from the notice has not passed through
    // startDownload. This branch removes only the version file and its signature, since a path
    // built from such a name could point outside the work folder.
    if (!isPlainFileName(m_version.m_fileName)) {
        // Not an archive of ours: nothing of it is touched.
        critical(text(25));
        QFile::remove(m_versionFilePath);
        QFile::remove(signaturePathFor(m_versionFilePath));
        return;
    }

    // Leftovers of an earlier run are cleared first, so that old files do not mix with the fresh
    // backup or the freshly unpacked ones.
    Installer::removeDir(backup);
    Installer::removeDir(unpack);
    bool ok = true;
    bool keepBackup = false;

    // Has to run before setDeleteLists, or the installer would be given the unverified lists read
    // in the constructor.
    takeSignedLists();
    // Kept as a member because runExecuteFiles and registerServers ask it later which entries came
    // from the archive.
    m_installer = std::make_unique<Installer>(install, archivePath, config::journalPath());
    m_installer->setDeleteLists(m_version.m_deleteFiles, m_version.m_deleteFolders);
    Installer::Hooks hooks;
    hooks.progress = [this](qint64 done, qint64 total) { setProgress(done, total); };
    const QString overwrite = text(28);
    // True means try the entry again, false means give up. The text is captured by value; this
    // stays valid because the installer is a member of this dialog.
    hooks.askRetry = [this, overwrite](const QString& entry) {
        return prompt::critical(this, windowTitle(), overwrite + QLatin1Char(' ') + entry,
                                QMessageBox::Retry | QMessageBox::Cancel) == QMessageBox::Retry;
    };
    hooks.reportOpenFailed = [this, overwrite](const QString& entry) {
        critical(overwrite + QLatin1Char(' ') + entry);
    };
    m_installer->setHooks(hooks);

    const QString product = m_handover.param(P::ProductName);
    // The order is the rule: signature, entry names, main program gone, backup, unpacking,
    // beginChanges. The chain stops at the first failure with one message, and copyNewFiles is
    // reached only when all six have passed. Unpacking therefore never sees an archive whose
    // signature or names were refused.
    if (!verifyArchiveSignature(archivePath, signaturePathFor(archivePath), config::updatePublicKey())) {
        // Not the maker's file: said as such, and the installation was not touched.
        ok = false;
        critical(text(38));
    } else if (!checkArchiveEntries(archivePath)) {
        ok = false;
        critical(text(25));
    } else if (!mainprogram::waitForExit(product, config::mainProgramExitTimeoutMs())) {
        // Its files are in use: the installation is left as it is.
        ok = false;
        critical(QStringLiteral("%1\n%2").arg(text(26), m_handover.param(P::MainProgram)));
    } else if (!m_installer->backupFiles(backup)) {
        ok = false;
        critical(text(24));
    } else if (!m_installer->unzipUpdate(unpack)) {
        ok = false;
        critical(text(25));
    } else if (!m_installer->beginChanges()) {
        ok = false;
        critical(text(24));
    }

    if (ok) {
        QString failed;
        // The listed files are deleted only after every new file has been copied. A failed copy is
        // rolled back from the backup instead, and the delete lists are not applied.
        if (!m_installer->copyNewFiles(unpack, failed)) {
            ok = false;
            critical(QStringLiteral("%1\n%2").arg(text(26), failed));
            QStringList notRestored;
            if (!m_installer->rollbackUpdate(backup, &notRestored)) {
                // The backup is all that is left of these: it stays, and the
                // next start tries again.
                keepBackup = true;
                critical(QStringLiteral("%1\n%2").arg(text(26), notRestored.join(QLatin1Char('\n'))));
            }
        } else {
            m_installer->deleteListedFiles();
        }
    }
    // finish() and the removal of the backup belong together: both are skipped only when the
    // rollback could not restore everything. They also run after a failure that came before the
    // copying.
    if (!keepBackup)
        m_installer->finish();

    setStep(4, 3);
    if (!keepBackup)
        Installer::removeDir(backup);
    Installer::removeDir(unpack);
    // Archive, version file and signatures go after a failure too. The constructor finds no
    // version file then, so another attempt needs a fresh download.
    QFile::remove(archivePath);
    QFile::remove(signaturePathFor(archivePath));
    QFile::remove(m_versionFilePath);
    QFile::remove(signaturePathFor(m_versionFilePath));

    // Only after a complete install. Programs are run and servers registered before the user is
    // offered the new version to start.
    if (ok) {
        setStep(5, 4);
        runExecuteFiles(install);
        registerServers(install);
        tellFinished();
    }
}

void AutoUpdateDlg::tellFinished()
{
    // The main program was closed for the install: the user is told the
    // update is in and may start the new version from here.
    const QString program = m_handover.param(P::MainProgram);
    const QString product = m_handover.param(P::ProductName);
    // A text without %1 is used as it is, because arg() would log a warning for a missing
    // placeholder. The program's file name stands in when the product name is empty.
    const QString question =
        text(5).contains(QStringLiteral("%1")) ? text(5).arg(product.isEmpty() ? program : product) : text(5);
    // After an install begun from the notice this window may never have been shown, so the
    // question then gets no parent.
    if (prompt::information(isVisible() ? this : nullptr, windowTitle(), question,
                            QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes)
        runMainProgram(program);
}

void AutoUpdateDlg::takeSignedLists()
{
    // The lists delete, run and register inside the installation: only the
    // maker's word counts, so the version file must carry the maker's
    // signature as the archive does. They are read again from the file that
    // was verified.
    VersionFile signedLists;
    // signedLists starts empty and is filled only when the signature holds. If it does not, the
    // copies below empty the lists in m_version. The install goes on without them, and the reason
    // is logged only if there was something to ignore.
    QString why;
    if (verifyArchiveSignature(m_versionFilePath, signaturePathFor(m_versionFilePath),
                               config::updatePublicKey(), &why)) {
        signedLists.readDeleteList(m_versionFilePath);
        signedLists.readExecuteList(m_versionFilePath);
        signedLists.readRegServerList(m_versionFilePath);
    } else if (!m_version.m_deleteFiles.isEmpty() || !m_version.m_deleteFolders.isEmpty() ||
               !m_version.m_executeFiles.isEmpty() || !m_version.m_regServerFiles.isEmpty()) {
        qWarning() << "version file not signed, its delete, run and register lists are ignored:" << why;
    }
    // All five lists are replaced together, so that m_executeParams stays with the m_executeFiles
    // it was read with. The version and the archive name are not touched.
    m_version.m_deleteFiles = signedLists.m_deleteFiles;
    m_version.m_deleteFolders = signedLists.m_deleteFolders;
    m_version.m_executeFiles = signedLists.m_executeFiles;
    m_version.m_executeParams = signedLists.m_executeParams;
    m_version.m_regServerFiles = signedLists.m_regServerFiles;
}

void AutoUpdateDlg::runExecuteFiles(const QString& install)
{
    const Installer* inst = m_installer.get();
    // The namespace has to be written out, since the member of the same name would be found first.
    // The callback tells whether an entry came from the installed archive and answers no when
    // there is no installer.
    renewel::runExecuteFiles(install, m_version.m_executeFiles, m_version.m_executeParams,
                             [inst](const QString& entry) { return inst && inst->comesFromArchive(entry); });
}

void AutoUpdateDlg::registerServers(const QString& install)
{
    const Installer* inst = m_installer.get();
    QString failed;
    const LaunchResult r = renewel::registerServers(
        install, m_version.m_regServerFiles,
        [inst](const QString& entry) { return inst && inst->comesFromArchive(entry); }, &failed);
    // A failure here is only reported: the new files stay in place and the update still counts as
    // done.
    if (!r.ok)
        critical(QStringLiteral("%1\n\n%2(Error Code = %3)").arg(text(30), r.systemText).arg(r.errorCode));
}

void AutoUpdateDlg::runMainProgram(const QString& exeName)
{
    const LaunchResult r = startMainProgram(m_handover.param(P::InstallFolder), exeName);
    // Hidden whether the start worked or not, and the run is not ended here: after a choice of
    // background download this process still has to fetch the archive.
    hide();
    if (!r.ok)
        critical(QStringLiteral("%1\n%2\n\n%3(Error Code = %4)")
                     .arg(text(29), exeName, r.systemText)
                     .arg(r.errorCode));
}

} // namespace renewel
