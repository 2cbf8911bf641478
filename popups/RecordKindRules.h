#pragma once

#include <QRect>
#include <QSize>

// What a press of a board bar's record button does, and which kinds the
// record-kind popup offers.
namespace RecordKindRules
{

struct Kinds {
    bool camera = false;
    bool microphone = false;
    bool screen = false;
};

// A camera recording needs a camera and a microphone, a sound recording a
// microphone; while the camera's preview window holds the camera nothing
// can start.
Kinds offered(bool cameraListed, bool microphoneListed, bool previewShown);

enum class Press {
    StopRecording, // a recording runs: the press ends it
    ClosePopup,    // the popup is open: the press closes it
    OpenPopup,
};
Press press(bool recording, bool popupShown);

// Where the popup opens: level with the pressed button, just outside its bar
// on the side where the page lies (below a bar in the upper half of the
// window, right of one in its left half), kept inside the window.
QRect popupPlace(const QRect& button, const QRect& bar, const QSize& popup, const QRect& window, int gap);

} // namespace RecordKindRules
