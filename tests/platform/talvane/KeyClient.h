#pragma once
// Starts tests/key_client, a text field in a process of its own that holds
// the focus and reports the keys it gets; to the hook it is another program.

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include <memory>

class KeyClient
{
public:
    KeyClient()
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(VISTREL_BINARY_DIR "/tests/key_client"), {});
    }
    ~KeyClient()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }

    // Waits for its window and gives it the focus; false when that fails.
    bool start()
    {
        if (!m_process.waitForStarted(20000))
            return false;
        while (!output().contains(QLatin1String("ready")))
            if (!m_process.waitForReadyRead(20000))
                return false;
        m_window = xdotool({"search", "--sync", "--name", "^key client$"}).section('\n', 0, 0);
        return !m_window.isEmpty() && focus();
    }
    bool focus() { return !xdotool({"windowfocus", "--sync", m_window}).isEmpty(); }
    QString window() const { return m_window; }

    // The key presses it got so far, as "Shift+C", "Ctrl+M", "F12".
    QStringList keys()
    {
        QStringList out;
        for (const QString& line : output().split('\n', Qt::SkipEmptyParts))
            if (line.startsWith(QLatin1String("key ")))
                out << line.section(' ', 1, 1);
        return out;
    }
    // The text in its field after the last press.
    QString text()
    {
        const QStringList lines = output().split('\n', Qt::SkipEmptyParts);
        for (int i = lines.size() - 1; i >= 0; --i)
            if (lines.at(i).startsWith(QLatin1String("key ")))
                return lines.at(i).section(QLatin1String(" text "), 1);
        return QString();
    }

    static QString xdotool(const QStringList& args)
    {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
        if (tool.isEmpty())
            return QString();
        QProcess p;
        p.start(tool, args);
        if (!p.waitForFinished(20000) || p.exitCode() != 0)
            return QString();
        return QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed() + QLatin1Char('\n');
    }

private:
    QString output()
    {
        m_seen += QString::fromLocal8Bit(m_process.readAllStandardOutput());
        return m_seen;
    }

    QProcess m_process;
    QString m_seen;
    QString m_window;
};
