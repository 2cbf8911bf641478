#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QScrollArea;

// The frame the recording-settings hub and its panels share: back colour,
// title, hidden back button and logo, and a scroll area whose contents end 20
// pixels under the last control. Controls carry the object names the panels
// are known by.
class RecordPanelBase : public QWidget
{
    Q_OBJECT

public:
    explicit RecordPanelBase(QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return m_scroll; }
    QWidget* contents() const { return m_contents; }
    QLabel* title() const { return m_title; }

protected:
    // Styles the frame for the ratio and font; call once from InitWidget.
    void BuildFrame(double r, const QString& family, int fontSize, const QString& titleText);
    QPushButton* AddButton(const QString& name, const QString& text, bool checkable = true);
    QLabel* AddLabel(const QString& name, const QString& text = QString());
    // The contents reach 20 pixels under this control.
    void SetLastControl(QWidget* w) { m_last = w; }
    void LayOut();
    // Scroll-contents position of a press on the panel.
    QPoint ContentsPos(const QPoint& panelPos) const;
    int u(double n) const { return int(n * m_r); }

    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    double m_r = 1.0;
    int m_f = 13;
    QString m_family;
    QLabel* m_back = nullptr;
    QLabel* m_title = nullptr;
    QPushButton* m_close = nullptr;
    QWidget* m_logo = nullptr;

private:
    QScrollArea* m_scroll = nullptr;
    QWidget* m_contents = nullptr;
    QWidget* m_last = nullptr;
    double m_scrollBarWidth = 3.0;
};

namespace RadioButtons
{
// A click on a button of a group that cannot be emptied: the button ends
// checked, the others unchecked when it was not checked before. True when
// the click chose it (a signal is due).
bool click(const QVector<QPushButton*>& group, QPushButton* clicked);
// Exactly the button of `index` checked, none outside the group's range.
void apply(const QVector<QPushButton*>& group, int index);
// The index of the checked button, -1 when none.
int checked(const QVector<QPushButton*>& group);
} // namespace RadioButtons
