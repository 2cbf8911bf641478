#pragma once

#include <QLabel>

// The grip of the older capture and window-mode bars: a move picture or a
// close mark, hovered while the pointer is over it. Its owner handles the
// mouse and tells it which to show.
class MoveCloseLabel : public QLabel
{
public:
    explicit MoveCloseLabel(QWidget* parent = nullptr);

    void SetLabelType(int type);
    void SetShowClose(bool show);

    int labelType() const { return m_nType; }
    bool showsClose() const { return m_bClose; }

protected:
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void showPicture(bool close, bool hover);

    int m_nType = 0;
    bool m_bClose = false;
};
