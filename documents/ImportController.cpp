/*
 * Holds an import's state and emits a signal when part of it changes. Each setter stores its value
 * through setAndTell and emits only when that returns true. The drop timer drives dropPoll, and
 * each tick is then judged by dropTick.
 */
#include "documents/ImportController.h"

#include "core/state/SetAndTell.h"

#include <QtGlobal>

ImportController::ImportController()
{
    m_dropTimer.setInterval(100);
    connect(&m_dropTimer, &QTimer::timeout, this, &ImportController::dropPoll);
}

void ImportController::setLastDocPath(const QString& path)
{
    if (setAndTell(m_state.m_strLastDocPath, path))
        emit docPathChanged();
}

void ImportController::begin(int noteCount)
{
    if (setAndTell(m_state.m_nImportStartIndex, noteCount))
        emit importChanged();
}

int ImportController::firstNote(int noteCount) const
{
    // With start index 5 and 8 notes this is 5; with 5 notes, when nothing was added, it falls
    // back to 4, and with none to 0.
    return qBound(0, m_state.m_nImportStartIndex, qMax(0, noteCount - 1));
}

void ImportController::setOpenPdf(const QString& path)
{
    if (setAndTell(m_state.m_strOpenPdfPath, path))
        emit openPdfChanged();
}

void ImportController::startDropWait()
{
    // A wait already running with no tick counted would not change, so restarting it emits
    // nothing.
    const bool was = m_dropTimer.isActive() && m_state.m_pdfDropWaits == 0;
    m_state.m_pdfDropWaits = 0;
    m_dropTimer.start();
    if (!was)
        emit dropChanged();
}

bool ImportController::dropTick(bool sized)
{
    // On a loaded machine the window manager may size the window only after
    // the board took its size, or never to it: the PDF is not left waiting.
    constexpr int kMaxSizeWaits = 30;
    // A sized window does not count a tick. At 100 ms a tick, 30 unsized ticks end the wait after
    // about 3 seconds.
    const bool go = sized || ++m_state.m_pdfDropWaits >= kMaxSizeWaits;
    if (go)
        m_dropTimer.stop();
    if (go || !sized)
        emit dropChanged();
    return go;
}

void ImportController::addImageWrite(const QString& key, const QFuture<bool>& write)
{
    m_imageWrites.append({key, write});
    m_state.m_nImageWrites = m_imageWrites.size();
    emit imageWritesChanged();
}

QStringList ImportController::finishImageWrites()
{
    QStringList written;
    if (m_imageWrites.isEmpty())
        return written;
    for (auto& write : m_imageWrites) {
        // result() blocks until that write has ended, so the list is cleared only after the last
        // one.
        if (write.second.result())
            written.append(write.first);
    }
    m_imageWrites.clear();
    m_state.m_nImageWrites = 0;
    emit imageWritesChanged();
    return written;
}
