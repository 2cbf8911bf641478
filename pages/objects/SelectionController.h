#pragma once

#include <QPoint>
#include <memory>

#include <QObject>

// Selecting and changing drawn objects: the select tool, its guide buttons, the
// copy buffer and where a paste goes.
struct SelectionState {
    std::shared_ptr<class SelectTool> m_selectTool;
    class ObjectGuideWindow* m_objectGuides = nullptr; // child of the window
    std::shared_ptr<class ObjectClipboard> m_clipboard; // copy buffer of copy and paste
    bool m_is_right_menu_paste = false;                 // the paste comes from the context bar
    QPoint m_paste_point;                               // where it goes, window coordinates
    bool m_is_invert = false;
    bool m_is_gray_invert = false;
};

// Owns the selection's state; it changes only through the methods below, each
// telling its aspect.
class SelectionController : public QObject
{
    Q_OBJECT

public:
    const SelectionState& state() const { return m_state; }

    void setSelectTool(const std::shared_ptr<class SelectTool>& v);
    void setObjectGuides(class ObjectGuideWindow* v);
    void setClipboard(const std::shared_ptr<class ObjectClipboard>& v);
    void setRightMenuPaste(bool v);
    void setPastePoint(const QPoint& v);
    void setInvert(bool v);
    void setGrayInvert(bool v);

signals:
    // The select tool, the guide buttons or the copy buffer were made.
    void toolsChanged();
    // Where the next paste comes from and goes.
    void pasteChanged();
    void inversionChanged();

private:
    SelectionState m_state;
};
