#pragma once
// A private world for tests that build the real main window in-process: its
// settings, work folder, log and runtime folder live in a temporary folder, and no
// sound server is reached, so parallel tests never share an instance key,
// settings or files.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

class PrivateWorld
{
public:
    PrivateWorld()
    {
        const QString base = m_root.path();
        for (const char* sub : {"home", "config", "data", "cache", "state", "tmp", "run"})
            QDir(base).mkpath(sub);
        QFile::setPermissions(base + "/run",
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qputenv("HOME", (base + "/home").toLocal8Bit());
        qputenv("XDG_CONFIG_HOME", (base + "/config").toLocal8Bit());
        qputenv("XDG_DATA_HOME", (base + "/data").toLocal8Bit());
        qputenv("XDG_CACHE_HOME", (base + "/cache").toLocal8Bit());
        qputenv("XDG_STATE_HOME", (base + "/state").toLocal8Bit());
        qputenv("XDG_RUNTIME_DIR", (base + "/run").toLocal8Bit());
        qputenv("TMPDIR", (base + "/tmp").toLocal8Bit());
        qputenv("PULSE_SERVER", "unix:/nonexistent/vistrel-test");
    }

    bool isValid() const { return m_root.isValid(); }
    // A path below the world's root, e.g. "config/VISTREL/Vistrel".
    QString filePath(const QString& sub) const { return m_root.filePath(sub); }

private:
    QTemporaryDir m_root;
};

// main() for a window test: the world is made before the application object,
// so everything the program reads at start-up is private.
#define VISTREL_WINDOW_TEST_MAIN(TestClass)                                                          \
    int main(int argc, char** argv)                                                                  \
    {                                                                                                \
        PrivateWorld world;                                                                          \
        QApplication app(argc, argv);                                                                \
        TestClass t;                                                                                 \
        return QTest::qExec(&t, argc, argv);                                                         \
    }
