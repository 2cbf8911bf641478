#pragma once

// The update check at start-up: the update bridge asks the server, the
// offer's question is put when an update waits, and the account check
// follows either way.

#include <QObject>
#include <QString>

#include <memory>

class LanguageTexts;
class QListWidget;
class QWidget;
class UpdateOffer;

namespace ferrowen
{
class Bridge;
}

class UpdateFlow : public QObject
{
    Q_OBJECT

public:
    struct Parts {
        QWidget* window = nullptr; // the question's parent
        const LanguageTexts* texts = nullptr;
        UpdateOffer* offer = nullptr;
        // made after the flow: read where it is held
        const std::shared_ptr<ferrowen::Bridge>* bridge = nullptr;
    };

    explicit UpdateFlow(const Parts& parts, QObject* parent = nullptr);

    // The check at start-up, when wanted and the bridge is there.
    void start(bool wanted, const QString& updateServer);
    // The bridge's answer: the question when an update waits.
    void answer(int serverAnswer);
    // The developer panel's new check, with the program's names and version;
    // the panel's log list starts afresh once it holds 50 lines.
    void checkAgain(const QString& updateServer, const QString& version, const QString& language,
                    QListWidget* log);

signals:
    void accountCheckDue();

private:
    ferrowen::Bridge* bridge() const;

    Parts m_parts;
};
