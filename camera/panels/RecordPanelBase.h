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
    const QVector<QPushButton*>& qualityButtons() const { return m_qualities; }
    const QVector<QPushButton*>& rateButtons() const { return m_rates; }
    // Exactly the button of the index checked; none for an index outside.
    void ApplyVideoQuality(int index);
    void ApplyFrameRate(int index);

public slots:
    // The quality (0 high, 1 middle, 2 low) and frame-rate (5 to 30 fps)
    // groups; a click that chooses a button reports it.
    void OptHigh() { QualityClicked(0); }
    void OptMiddle() { QualityClicked(1); }
    void OptLow() { QualityClicked(2); }
    void OptFrame5() { RateClicked(0); }
    void OptFrame10() { RateClicked(1); }
    void OptFrame15() { RateClicked(2); }
    void OptFrame20() { RateClicked(3); }
    void OptFrame25() { RateClicked(4); }
    void OptFrame30() { RateClicked(5); }

protected:
    // Styles the frame for the ratio and font; call once from InitWidget.
    void BuildFrame(double r, const QString& family, int fontSize, const QString& titleText);
    QPushButton* AddButton(const QString& name, const QString& text, bool checkable = true);
    QLabel* AddLabel(const QString& name, const QString& text = QString());
    // Btn_High, Btn_Middle, Btn_Low with the Config texts 393 to 395, and
    // Btn_Frame5 to Btn_Frame30; connected to the slots above.
    void AddQualityButtons(const QVector<QString>& config);
    void AddRateButtons();
    virtual void QualityChosen(int) {}
    virtual void RateChosen(int) {}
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

    QVector<QPushButton*> m_qualities;
    QVector<QPushButton*> m_rates;

private:
    void QualityClicked(int index);
    void RateClicked(int index);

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
