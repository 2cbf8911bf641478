#pragma once
// The spotlight and blind covers: each opens over the whole window with the
// settings it was last closed with, and keeps them in the run's settings.

#include <QObject>
#include <QString>

class Note_BlindWidget;
class Note_SpotWidget;
class QWidget;
class SettingsController;
template <class T> class LazyPanel;

class SpotBlindWindow : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the covers take its size
        LazyPanel<Note_SpotWidget>* spot = nullptr;
        LazyPanel<Note_BlindWidget>* blind = nullptr;
        SettingsController* settings = nullptr;
    };
    explicit SpotBlindWindow(Parts parts);

    void openSpot();
    void closeSpot(int trans, int size, int type);
    void openBlind();
    // The covers' settings as they stand, into the run's settings.
    void storeSettings();

signals:
    // A cover opens: its use is counted and the other panels close.
    void useCounted(int code);
    void panelsCleared(const QString& keep, int menuLevel, int instance);

private:
    Parts m;
};
