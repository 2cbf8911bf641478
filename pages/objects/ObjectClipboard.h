#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

class DrawingEngine;

// Copy, cut and paste of drawn objects. The buffer lives in the copy-buffer
// lists of the event store; the system clipboard is not used.
class ObjectClipboard
{
public:
    // Copies the records of the selected keys into the buffer, replacing it.
    // A cut also deletes those objects, with one undo group. Keys that name no
    // object are skipped but still count in the group size.
    void copy(DrawingEngine& e, const QStringList& keys, bool cut);

    bool isEmpty(const DrawingEngine& e) const;

    // The union of the buffered objects' bound rectangles (page units).
    static QRect groupRect(const DrawingEngine& e);
    // Offset that centres the group in the visible part of the page.
    static QPoint centreOffset(const QRect& group, QSize window, double scale, int hs, int vs);
    // Offset that puts the group's centre on a window point.
    static QPoint pointOffset(const QRect& group, QPoint windowPt, double scale, int hs, int vs);

    struct Pasted {
        int count = 0;
        bool image = false;
        QRect lastImage; // bound rectangle of the last pasted image
    };
    // Adds the buffered objects shifted by offset as new objects of instance 0
    // on the note noteKey, one undo group of additions.
    Pasted paste(DrawingEngine& e, QPoint offset, const QString& noteKey);

    int pasteCount() const { return m_pasteCount; }

private:
    QStringList m_select_id_str; // every selected key of the last copy, as logged
    QStringList m_sourceKeys;    // the key of each buffered object, for its points at paste time
    int m_pasteCount = 0;
};
