#pragma once

#include <QColor>
#include <QMetaType>
#include <QRect>

// Change of an object recorded while a recording runs (contents element ME),
// replayed on the recording's time line.
struct RecEditEvent {
    quint16 EI = 0;
    qint32 MP = 0;
    qint32 KD = 0;
    qint32 MK = 0;
    double MX = 0, MY = 0, CX = 0, CY = 0;
    QRect B; // BX, BY, BW, BH
    quint16 SD = 0;
    float AG = 0;
    QRect P; // PX, PY, PW, PH
    float PG = 0;
    qint32 GI = 0;
    qint32 GT = 0;
    QRect GroupRect; // written as PX..PH for the last record of a group of more than one
    qint32 Value = 0;

    bool carriesGroupRect() const { return GT != 1 && GI == GT; }
};

// One object of the recorded-contents package (contents element TO).
struct TO {
    qint32 PI = 0; // drawing instance
    qint32 MP = 0;
    qint32 EI = 0;
    qint32 KD = 0;
    float BX = 0, BY = 0, BW = 0, BH = 0;
    float NX = 0, NY = 0, NW = 0, NH = 0;
    float AG = 0;
    QColor PC = QColor(0, 0, 0, 0);
    float PW = 0;
    qint32 PT = 0;
    qint32 TP = 0;
    qint32 NI = 0; // contents note index
};

Q_DECLARE_METATYPE(RecEditEvent)
Q_DECLARE_METATYPE(TO)
