/*
 * Opens and closes the clip-art browser and puts its chosen picture on the page as an object or
 * behind it as the page itself. Both ways hide the browser first and go back to fitted zoom when
 * the scale is not 1.0. The rest of the window is reached through signals, while the board, view
 * and drawing engine are used directly.
 */
#include "panels/clipart/ClipartPlacement.h"

#include "panels/clipart/ClipartRules.h"

#include "core/records/EventKind.h"
#include "core/records/NoteInfo.h"
#include "drawing/DrawingEngine.h"
#include "drawing/ToolCursors.h"
#include "pages/BoardController.h"
#include "pages/view/ViewController.h"
#include "panels/clipart/clipart.h"

#include <QDebug>
#include <QFile>
#include <QWidget>

#include <utility>

ClipartPlacement::ClipartPlacement(Parts parts, std::unique_ptr<Reads> reads)
    : m_parts(std::move(parts)), m_reads(std::move(reads))
{
}

void ClipartPlacement::zoomFit()
{
    emit zoomWanted(QStringLiteral("ekZoomFix1"), true);
}

void ClipartPlacement::hideBrowser()
{
    if (*m_parts.browser)
        (*m_parts.browser)->hide();
}

void ClipartPlacement::toggle()
{
    // Passes the browser's own object name as the popup to keep, so that isShown below still tells
    // whether it was open.
    emit popupsClearWanted(QStringLiteral("ClipartWidget"), 0, 0);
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
        zoomFit();
    // The picture is an object of every pen, selected with the lasso.
    DrawingEngine& e = m_reads->draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekImage);
    // The tools are already set to ekImage here and stay so when no picture is added; the buttons
    // and the cursor then keep their state.
    if (!m_reads->addPicture(path))
        return;
    emit toolButtonChecked(3, true);
    emit selectToolShown(true);
    m_parts.window->setCursor(m_parts.cursors->set().m_cursorLasso);
}

void ClipartPlacement::putBehind(const QString& path)
{
    qDebug() << "call BackGroundClipArtImage |" << path;
    hideBrowser();
    BoardController& board = *m_parts.board;
    const int index = board.state().m_note_idx;
    if (path.isEmpty() || index < 0 || index >= board.state().m_note_datas.size())
        return;
    const QString copy = clipartrules::backgroundCopy(m_reads->workFolder(), m_reads->stamp(), path);
    // QFile::copy does not overwrite, so a file already bearing this name has to go first.
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        qWarning() << "BackGroundClipArtImage | cannot copy" << path << "to" << copy;
        return;
    }
    if (m_parts.view->state().m_scale != 1.0)
        zoomFit();
    const NoteInfo note = clipartrules::asPicturePage(board.state().m_note_datas[index], copy);
    // The list entry and the current note are separate records, and both must name the new
    // picture.
    board.replaceNote(index, note);
    board.setCurrentNote(note);
    // The page built again and drawn over.
    emit pageImageWanted(note.path, note.page, note.type, false, note.page_option, note.page_batch,
                         note.isInvert, note.isGrayScaleInvert, 1.0);
    DrawingEngine& e = m_reads->draw();
    // The base is taken from m_init_image right after the signal, so the receiver has to build the
    // page image before emit returns.
    e.setBaseImage(e.m_init_image);
    emit redrawWanted(true, false);
    m_parts.window->update();
    board.markChanged();
}
