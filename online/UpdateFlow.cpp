/*
 * Decides at start-up whether to contact the update server, and puts the question to the user once
 * the bridge's answer arrives through the window. start() either asks the server and returns, or
 * goes straight on to accountCheckDue; after a server request that signal comes from answer()
 * instead. The shared UpdateOffer is told of each check before the server is contacted, and
 * answer() later lets it judge whether to ask and whether to hand over.
 */
#include "online/UpdateFlow.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "online/web/UpdateOffer.h"
#include "platform/ferrowen/Ferrowen.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QDebug>
#include <QIcon>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

// Ferrowen's answer (SetEnableUpdate) comes back through the window.
void SetEnableUpdate(int bEnableUpdate, int value);

UpdateFlow::UpdateFlow(const Parts& parts, QObject* parent) : QObject(parent), m_parts(parts) {}

ferrowen::Bridge* UpdateFlow::bridge() const
{
    // Read at each call, because the pointer held by the window may be filled after this object
    // was built.
    return m_parts.bridge->get();
}

void UpdateFlow::start(bool wanted, const QString& updateServer)
{
    // Only the update contact follows the flag ("/noAutoUpdate", as Renewel
    // restarts the program, or a project to open): the account check runs on
    // every start. Built without the updater, the package manager updates.
#ifdef VISTREL_WITHOUT_UPDATER
    wanted = false;
#endif
    // beginCheck() comes before the connection, so the offer is ready whenever the answer arrives.
    if (wanted) {
        m_parts.offer->beginCheck();
        if (bridge() && bridge()->isLoaded()) {
            qDebug() << "InitDialog2 | update server check";
            bridge()->ConnectAddressServer(updateServer);
            return;
        }
    }
    // Without the bridge the account check goes on all the same.
    QTimer::singleShot(0, this, &UpdateFlow::accountCheckDue);
}

void UpdateFlow::answer(int serverAnswer)
{
    UpdateOffer& offer = *m_parts.offer;
    // Only the log cuts the answer to its low byte: 257 is logged as 1, while asks() gets the
    // whole 257.
    qDebug() << QStringLiteral("[checkEnableUpdate()] m_bManagerStart=%1, bEnableUpdate=%2, m_bNextTimeCheck=%3")
                    .arg(int(offer.state().m_bManagerStart))
                    .arg(serverAnswer & 0xFF)
                    .arg(int(offer.state().m_bNextTimeCheck));
    if (offer.asks(serverAnswer)) {
        const LanguageTexts& t = *m_parts.texts;
        QMessageBox box(QMessageBox::NoIcon, t.text(LangGroup::Config, 330), t.text(LangGroup::Messages, 157),
                        QMessageBox::Yes | QMessageBox::No, m_parts.window,
                        Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
        box.button(QMessageBox::Yes)->setText(t.text(LangGroup::Common, 5));
        box.button(QMessageBox::No)->setText(t.text(LangGroup::Common, 3));
        // Escape counts as No, so dismissing the box starts no update.
        box.setEscapeButton(QMessageBox::No);
        box.setWindowIcon(QIcon(QStringLiteral(":/Logo/Logo64")));
        box.exec();
        const bool yes = box.clickedButton() == box.button(QMessageBox::Yes);
        qDebug() << "reply : " << QString::number(yes ? QMessageBox::Yes : QMessageBox::No, 16);
        // handsOver() is called first, so the offer hears the user's choice even when there is no
        // bridge.
        if (offer.handsOver(yes) && bridge()) {
            offer.setUpdateStarted(true);
            bridge()->ExecuteManager();
        }
    }
    emit accountCheckDue();
}

void UpdateFlow::checkAgain(const QString& updateServer, const QString& version, const QString& language,
                            QListWidget* log)
{
    if (bridge() && bridge()->isLoaded()) {
        bridge()->InitialParameter(brand::current().codeName, brand::current().windowTitle.trimmed(),
                                   QStringLiteral("5.5"), ferrowen::systemName(), version,
                                   QCoreApplication::applicationDirPath(), ferrowen::programFileName(),
                                   language, &SetEnableUpdate);
        m_parts.offer->beginCheck();
        bridge()->ConnectAddressServer(updateServer);
    }
    if (log && log->count() > 49)
        log->clear();
}
