#pragma once

// Renewel's main window: a frameless progress dialog with five step marks,
// a banner, a state line, a progress bar and a cancel button. It carries the
// whole run: the hand-over parameters, the version file, the choice dialogs,
// the download, the install and the restart of the main program.

#include "updater/AskDlg.h"
#include "updater/HandoverIni.h"
#include "updater/NotifyDlg.h"
#include "updater/VersionFile.h"

#include <QDialog>

#include <memory>

class QNetworkAccessManager;
class QTimer;

namespace renewel
{

class Downloader;
class Installer;
class UpdateTexts;

class AutoUpdateDlg : public QDialog
{
    Q_OBJECT
public:
    explicit AutoUpdateDlg(QWidget* parent = nullptr);
    ~AutoUpdateDlg() override;

    QString text(unsigned index) const;
    QString productName() const;

public slots:
    void clickCancel();
    void onTimer();
    void NotifyClicked();
    void AskClicked(int action, int laterDate);
    void downloadProgress(qlonglong bytesReceived, qlonglong bytesTotal);
    void downloadFinished(bool ok);

private:
    struct Ui;

    void createAskDlg(bool create);
    void createNotifyDlg(bool create);
    void applyStyles();
    void setStep(int step, unsigned stateText);
    void setBanner(bool installing);
    void setProgress(qint64 value, qint64 maximum);
    void startDownload(const QString& baseUrl, const QString& fileName);
    void installUpdate(const QString& archivePath);
    // The version file's follow-up lists, kept only when its signature holds.
    void takeSignedLists();
    void runExecuteFiles(const QString& install);
    void registerServers(const QString& install);
    void runMainProgram(const QString& exeName);
    // After a finished install: says so and offers to start the new version.
    void tellFinished();
    void critical(const QString& text);
    // Closing the dialog ends the program, also while it was never shown.
    void endRun();

    Ui* ui;
    double m_scale = 1.0;
    UpdateTexts* m_texts = nullptr;
    AskDlg* m_askDlg = nullptr;
    AskDlgParams m_askParams;
    NotifyDlg* m_notifyDlg = nullptr;
    NotifyDlgParams m_notifyParams;
    QTimer* m_timer = nullptr;
    QNetworkAccessManager* m_network = nullptr;
    Downloader* m_reply = nullptr;
    std::unique_ptr<Installer> m_installer;

    HandoverIni m_handover;
    QString m_versionFilePath;
    VersionFile m_version;
    bool m_backgroundMode = false;
    qint64 m_progressMax = 0;
};

} // namespace renewel
