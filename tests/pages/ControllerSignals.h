#pragma once

// Watches every signal a controller class declares, so that a test can see
// that a change told its own aspect once and no other.

#include <QMetaMethod>
#include <QSignalSpy>
#include <QStringList>

#include <map>
#include <memory>

class ControllerSignals
{
public:
    explicit ControllerSignals(QObject* controller)
    {
        const QMetaObject* mo = controller->metaObject();
        for (int i = mo->methodOffset(); i < mo->methodCount(); ++i) {
            const QMetaMethod m = mo->method(i);
            if (m.methodType() == QMetaMethod::Signal)
                m_spies[QString::fromLatin1(m.name())] = std::make_unique<QSignalSpy>(controller, m);
        }
    }

    // The signals told since the last call, each as often as it was told.
    QStringList take()
    {
        QStringList told;
        for (auto& [name, spy] : m_spies) {
            for (int i = 0; i < spy->count(); ++i)
                told << name;
            spy->clear();
        }
        return told;
    }

    int count() const { return int(m_spies.size()); }

private:
    std::map<QString, std::unique_ptr<QSignalSpy>> m_spies;
};
