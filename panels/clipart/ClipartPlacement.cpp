#include "panels/clipart/ClipartPlacement.h"

#include "panels/clipart/ClipartRules.h"

#include "core/records/NoteInfo.h"
#include "pages/BoardController.h"
#include "pages/view/ViewController.h"
#include "panels/clipart/clipart.h"

#include <QDebug>
#include <QFile>

#include <utility>

ClipartPlacement::ClipartPlacement(Parts parts, WindowHooks hooks)
    : m_parts(std::move(parts)), m_hooks(std::move(hooks))
{
}

void ClipartPlacement::hideBrowser()
{
    if (*m_parts.browser)
        (*m_parts.browser)->hide();
}

void ClipartPlacement::toggle()
{
    m_hooks.clearPopups(QStringLiteral("ClipartWidget"));
    LazyPanel<clipart>& browser = *m_parts.browser;
    if (!browser)
        return;
    if (browser.isShown()) {
        browser->hide();
        return;
    }
    browser->show();
    browser->raise();
}

void ClipartPlacement::insert(const QString& path)
{
    qDebug() << "call InsertClipArtImage |" << path;
    hideBrowser();
    if (path.isEmpty())
        return;
    if (m_parts.view->state().m_scale != 1.0)
        m_hooks.zoomFit();
    if (!m_hooks.addPicture(path))
        return;
    m_hooks.selectAdded();
}

void ClipartPlacement::putBehind(const QString& path)
{
    qDebug() << "call BackGroundClipArtImage |" << path;
    hideBrowser();
    BoardController& board = *m_parts.board;
    const int index = board.state().m_note_idx;
    if (path.isEmpty() || index < 0 || index >= board.state().m_note_datas.size())
        return;
    const QString copy = clipartrules::backgroundCopy(m_parts.workFolder(), m_hooks.stamp(), path);
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        qWarning() << "BackGroundClipArtImage | cannot copy" << path << "to" << copy;
        return;
    }
    if (m_parts.view->state().m_scale != 1.0)
        m_hooks.zoomFit();
    const NoteInfo note = clipartrules::asPicturePage(board.state().m_note_datas[index], copy);
    board.replaceNote(index, note);
    board.setCurrentNote(note);
    m_hooks.showPage(note);
    board.markChanged();
}
