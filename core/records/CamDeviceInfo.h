#pragma once

#include <QMetaType>
#include <QSize>
#include <QString>

// Capabilities of one camera for one video format, from the engine's device log.
struct CamDeviceInfo {
    static constexpr int kSizeCount = 8;

    QString codec; // "mjpeg", "h264" or a pixel format
    bool supported[kSizeCount] = {};
    float frameRate[kSizeCount][2] = {}; // lowest and highest rate per size

    // The standard sizes in index order: 160x120 .. 1920x1080.
    static QSize standardSize(int index)
    {
        static const QSize sizes[kSizeCount] = {{160, 120}, {320, 240}, {432, 240},  {640, 360},
                                                {640, 480}, {864, 480}, {1280, 720}, {1920, 1080}};
        return index >= 0 && index < kSizeCount ? sizes[index] : QSize();
    }
};

Q_DECLARE_METATYPE(CamDeviceInfo)
