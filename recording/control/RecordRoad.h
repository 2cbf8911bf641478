#pragma once

// One record road at a time: from a record press through the no-microphone
// question or the file-name prompt, the monitor choice, the area frame and
// the countdown to the recording and its save. While one is under way a
// record press (F12, a record button) acts only as that road's own step.

#include <QObject>

class RecordRoad : public QObject
{
    Q_OBJECT
public:
    // What the window shows of a road; the questions are kept here.
    struct Facts {
        bool choosing = false;  // monitor choice open
        bool framed = false;    // area frame shown
        bool counting = false;  // countdown running
        bool recording = false; // a recording runs or is paused
        bool saving = false;    // its save or finished box
    };
    enum class Press { Start, Stop, Ignore };

    using QObject::QObject;

    // What a record press does now.
    Press press(const Facts& facts) const;
    bool underWay(const Facts& facts) const;

    // A question of the road is open (it waits in a nested event loop).
    void beginAsking();
    void endAsking();
    bool asking() const { return m_asking > 0; }

    // Holds a question open for its scope.
    class Asking
    {
    public:
        explicit Asking(RecordRoad& road) : m_road(road) { m_road.beginAsking(); }
        ~Asking() { m_road.endAsking(); }
        Asking(const Asking&) = delete;
        Asking& operator=(const Asking&) = delete;

    private:
        RecordRoad& m_road;
    };

signals:
    void changed();

private:
    int m_asking = 0;
};
