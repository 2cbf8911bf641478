#pragma once

#include "tests/common/Files.h"
#include "core/records/EventKind.h"
#include "storage/ProjectTypes.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>

inline QString fixture(const QString& name)
{
    return QStringLiteral(VISTREL_TEST_DATA "/") + name;
}

inline bool writeImage(const QString& path, int w, int h, QColor color = Qt::red)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    return img.save(path);
}

inline EventMaster makeEM(int ei, int kind, const QString& note, int pen = 0)
{
    EventMaster em;
    em.EI = quint16(ei);
    em.KD = kind;
    em.MP = -1;
    em.SD = 0;
    em.SC = 1.25;
    em.HS = 3;
    em.VS = 7;
    em.PenIdx = quint16(pen);
    em.NoteName = note;
    return em;
}

inline EventDetail makeED(int ei, int x, int y)
{
    EventDetail ed;
    ed.EI = quint16(ei);
    ed.SX = x;
    ed.SY = y;
    ed.EX = x + 40;
    ed.EY = y + 30;
    ed.MX = x;
    ed.MY = y;
    ed.CX = x + 40;
    ed.CY = y + 30;
    ed.O = QRect(x, y, 40, 30);
    ed.B = QRect(x - 2, y - 2, 44, 34);
    ed.PC = QColor(0x12, 0xab, 0xef);
    ed.PW = 4;
    ed.PT = 1;
    ed.AG = 12.5f;
    ed.TP = 200;
    return ed;
}

inline FP makeFP(int ei, int ma, int x, int y)
{
    FP fp;
    fp.EI = quint16(ei);
    fp.MP = 250;
    fp.MA = ma;
    fp.PS = 0.5f;
    fp.SX = x;
    fp.SY = y;
    fp.MX = x + 1;
    fp.MY = y + 1;
    return fp;
}
