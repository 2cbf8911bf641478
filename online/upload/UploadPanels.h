#pragma once

// The upload's panels in the main window: the hub and its login, details
// and server panels slid out beside the menu, the login and logout asked
// of the upload controller, and the panels, the popup and the messages
// following what the controller tells.

#include "mainwindow/startup/LazyPanel.h"
#include "online/upload/UploadController.h"

#include <QObject>
#include <QRect>
#include <QString>

struct ConfigInfo;
class LanguageTexts;
class Note_ConfigWidget;
class Note_ContentsUploadInfoWidget;
class Note_ContentsUploadLoginWidget;
class Note_ContentsUploadSetWidget;
class Note_ContentsUploadWidget;
class Note_MenuWidget;
class OnlineSession;
class QWidget;
class RecordingController;
class SettingsController;

namespace ScreenLayout
{
struct Metrics;
}

class UploadPanels : public QObject
{
    Q_OBJECT

public:
    // All owned by the main window.
    struct Parts {
        QWidget* window = nullptr; // the messages' parent, and the popup's place
        const LanguageTexts* texts = nullptr;
        const SettingsController* settings = nullptr;
        OnlineSession* session = nullptr; // where the service settings are read
        UploadController* upload = nullptr;
        const RecordingController* recording = nullptr; // the last recording, offered for upload
        LazyPanel<Note_ContentsUploadWidget>* hub = nullptr;
        LazyPanel<Note_ContentsUploadLoginWidget>* login = nullptr;
        LazyPanel<Note_ContentsUploadInfoWidget>* details = nullptr;
        LazyPanel<Note_ContentsUploadSetWidget>* server = nullptr;
        LazyPanel<Note_MenuWidget>* menu = nullptr;
        LazyPanel<Note_ConfigWidget>* config = nullptr;
        const ScreenLayout::Metrics* metrics = nullptr;
        const double* dpiRatio = nullptr;
    };

    explicit UploadPanels(const Parts& parts, QObject* parent = nullptr);

    // The login panel's login; its logout command logs out instead.
    void login(const QString& id, const QString& password);
    void chooseFile();
    void openHub();
    void openLogin();
    // The details open with the last recording, unless a file was chosen
    // after that recording was offered.
    void openDetails();
    void openServer();

    // The record's server and kept ID on the panels built so far; a panel
    // built later shows them at its set-up.
    void showSettings();
    static void showServerSettings(const ConfigInfo& config, Note_ContentsUploadSetWidget& panel);
    static void showLoginSettings(const ConfigInfo& config, Note_ContentsUploadLoginWidget& panel);

    // What the controller tells.
    void loginChanged(bool loggedIn);
    void phaseChanged(UploadPhase phase);
    void showMessage(const QString& title, const QString& message, UploadBox box);

signals:
    // A panel slides out beside the panels of the levels before it.
    void slideOpen(QWidget* panel, const QString& name, int width, int level, int x1, int x2);
    // The upload's popup (a window of its own, with a cancel) and its end.
    void progressShown(const QString& title, const QRect& rect, int layout);
    void progressClosed();

private:
    void logout();
    int menuWidth() const;
    int hubWidth() const;

    Parts m_parts;
};
