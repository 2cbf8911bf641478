#pragma once

// Where the camera preview takes its pictures from: a v4l2 camera through
// OpenCV's capture, or the test source that draws frames without hardware.

#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

namespace camera
{

class FrameSource
{
public:
    virtual ~FrameSource() = default;
    // Asks for a size and rate; the source may grant others (frameSize, fps).
    virtual bool open(const QString& node, QSize size, int fps) = 0;
    virtual bool isOpened() const = 0;
    // The next frame as 24-bit RGB; false (and a null image) when none came.
    virtual bool read(QImage& frame) = 0;
    virtual void release() = 0;
    virtual QSize frameSize() const = 0;
    virtual double fps() const = 0;
};

// The node "test" is the test source; any other is a capture device path.
std::unique_ptr<FrameSource> createFrameSource(const QString& node);

// The test source: a moving pattern at the asked size, paced to the asked rate.
class TestFrameSource : public FrameSource
{
public:
    bool open(const QString& node, QSize size, int fps) override;
    bool isOpened() const override { return m_open; }
    bool read(QImage& frame) override;
    void release() override { m_open = false; }
    QSize frameSize() const override { return m_size; }
    double fps() const override { return m_fps; }

private:
    bool m_open = false;
    QSize m_size{640, 480};
    int m_fps = 30;
    qint64 m_next = 0; // ms of the next frame
    int m_count = 0;
};

} // namespace camera
