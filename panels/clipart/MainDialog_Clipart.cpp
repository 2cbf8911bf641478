// The clip-art browser in the main window: opened from the form's button, its
// chosen picture goes onto the page as an object or behind it as the page.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/records/NoteInfo.h"
#include "drawing/DrawingEngine.h"
#include "panels/clipart/clipart.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>

void Note_MainDialog::OptClipArt()
{
    Widget_Clear(QStringLiteral("ClipartWidget"));
    if (!m_clipart)
        return;
    if (m_clipart.isShown()) {
        m_clipart->hide();
        return;
    }
    m_clipart->show();
    m_clipart->raise();
}

void Note_MainDialog::InsertClipArtImage(QString path)
{
    qDebug() << "call InsertClipArtImage |" << path;
    if (m_clipart)
        m_clipart->hide();
    if (path.isEmpty())
        return;
    if (View().state().m_scale != 1.0)
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekImage);
    if (!CreateImageFile(path, 1, QString()))
        return;
    SetBtnChecked(3, true);
    SelectToolOnActiveBars(true);
    setCursor(m_cursors.set().m_cursorLasso);
}

void Note_MainDialog::BackGroundClipArtImage(QString path)
{
    qDebug() << "call BackGroundClipArtImage |" << path;
    if (m_clipart)
        m_clipart->hide();
    if (path.isEmpty() || Board().state().m_note_idx < 0 || Board().state().m_note_idx >= Board().state().m_note_datas.size())
        return;
    // The page keeps its own copy, so the project carries the picture.
    const QString copy = m_settings.paths().m_temp_folder + QStringLiteral("Bg_") + GetCurTimeString() +
                         QLatin1Char('.') + QFileInfo(path).suffix();
    QFile::remove(copy);
    if (!QFile::copy(path, copy)) {
        qWarning() << "BackGroundClipArtImage | cannot copy" << path << "to" << copy;
        return;
    }
    if (View().state().m_scale != 1.0)
        ClickZoomBtn(QStringLiteral("ekZoomFix1"), true);
    NoteInfo note = m_board.state().m_note_datas[m_board.state().m_note_idx];
    note.type = ntPicture;
    note.path = copy;
    note.page = -1;
    m_board.replaceNote(m_board.state().m_note_idx, note);
    m_board.setCurrentNote(note);
    SetInitImage(note.path, note.page, note.type, false, note.page_option, note.page_batch, note.isInvert,
                 note.isGrayScaleInvert);
    DrawingEngine& e = Draw();
    e.setBaseImage(e.m_init_image);
    RedrawFromEventData(true, false);
    update();
    m_board.markChanged();
}
