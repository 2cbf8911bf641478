#pragma once

#include <QObject>

// The board as the window's parts share it.
struct BoardState {
    // The board has changes no file holds: set by every editing operation,
    // cleared when a file holds the board again.
    bool is_save_proj = false;
};

// Owns the board's state; it changes only through the methods below.
class BoardController : public QObject
{
    Q_OBJECT

public:
    const BoardState& state() const { return m_state; }

    // An editing operation changed the board.
    void markChanged();
    // A file holds the board as it is now.
    void markSaved();

signals:
    // After every mark, changed or not, so that what keeps the unsaved work
    // follows each edit.
    void unsavedMarked(bool unsaved);

private:
    BoardState m_state;
};
