#pragma once

// Whether the update offer at start-up shows its question and hands the
// update to the manager: the answer of the update server, the user's
// answer, and what this run did already.

#include <QObject>

struct UpdateOfferState {
    bool m_bNextTimeCheck = false; // the user put the update off until the next check
    bool m_bManagerStart = false;  // the update manager runs already
    bool m_bUpdateStarted = false; // this run handed the update to the manager
};

class UpdateOffer : public QObject
{
    Q_OBJECT

public:
    const UpdateOfferState& state() const { return m_state; }

    // A check of the update server begins: nothing is put off yet.
    void beginCheck();
    void putOff(bool untilNextCheck);
    void setManagerStarted(bool started);
    void setUpdateStarted(bool started);

    // The question is shown for an update the server offers ((answer & 0xFF) == 1)
    // while no manager runs.
    bool asks(int serverAnswer) const;
    // A "yes" hands the update over unless it was put off.
    bool handsOver(bool yes) const;

signals:
    void putOffChanged(bool untilNextCheck);
    void managerStartChanged(bool started);
    void updateStartedChanged(bool started);

private:
    UpdateOfferState m_state;
};
