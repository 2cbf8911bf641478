// Run: build/bench/bench_camera_preview (offscreen unless QT_QPA_PLATFORM says otherwise)
#include "camera/preview/Note_CamPreviewWidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <cstdio>

// Runs the camera preview for six seconds and prints its frame rate and GUI time per frame.
// Counters and clock are first read one second in, so start-up stays out of the figures, which
// cover the remaining five seconds or so.
int main(int argc, char** argv)
{
    // The figure is the GUI thread's cost a frame; it needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt picks its platform plugin while this is constructed, so the variable has to be set by
    // now.
    QApplication app(argc, argv);
    SettingsController settings;
    Note_CamPreviewWidget preview;
    preview.setInitData(1.0, 13, QStringLiteral("DejaVu Sans"), {QStringLiteral("Test")},
                        {QStringLiteral("test")}, &settings);
    preview.show();
    preview.startPreview(0, 6); // 1280x720
    if (!preview.m_is_capture_init_success) {
        std::printf("preview did not start\n");
        return 1;
    }
    QElapsedTimer clock;
    QTimer::singleShot(1000, [&] { clock.start(); });
    int startFrames = 0;
    qint64 startNs = 0;
    QTimer::singleShot(1000, [&] {
        startFrames = preview.framesShown();
        startNs = preview.guiNanoseconds();
    });
    QTimer::singleShot(6000, &app, &QCoreApplication::quit);
    app.exec();
    const double seconds = clock.elapsed() / 1000.0;
    const int frames = preview.framesShown() - startFrames;
    // Both counters are taken as differences from the one-second mark; with no new frame the cost
    // is 0 instead of a division by zero.
    const double guiMs = frames > 0 ? (preview.guiNanoseconds() - startNs) / 1e6 / frames : 0.0;
    std::printf("preview 1280x720 @30 fps from the test source: %.1f frames shown per second, "
                "%.2f ms GUI time per frame (goal: >= 29 fps, < 4 ms)\n",
                frames / seconds, guiMs);
    preview.previewStop(false);
    return 0;
}
