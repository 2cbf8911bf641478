/*
 * Declares the options side panel, a form-based widget with setters for showing values, signals
 * for reporting choices and slots that link its controls to those signals. The owner constructs
 * it, calls InitWidget, then SetButtonImages, and after that pushes values in. The switches do not
 * exist until InitWidget has run, so their accessors return null before then.
 */
#pragma once

#include "mainwindow/buttons/ButtonData.h"

#include <QString>
#include <QVector>
#include <QWidget>

// Pointers are all this header needs, so the full types are left to the source file.
class QLabel;
class QPushButton;
class Switch;

namespace Ui
{
// The generated form class, which shares this widget's name but lives in its own namespace.
class Note_OptionWidget;
}

// The options side panel: base page, pen tip, menu location, a few switches,
// the monitor chooser and the reset. It keeps no setting of its own: every
// choice leaves as a signal, and the main window pushes stored values back
// through the setters.
class Note_OptionWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_OptionWidget(QWidget* parent = nullptr);
    ~Note_OptionWidget() override;

    // Titles use font size f + 3 and small texts f - 3, so f = 13 gives 16 and 10.
    void InitWidget(double r, const QVector<QString>& config, const QString& fontFamily, int f);
    void SetButtonImages();

    // A page or type that matches no button clears the selection instead of keeping the old one.
    void SetBasePage(int page);
    void SetPenTip(int type);
    // May emit Signal_MenuLoation, because it works through the combo box.
    void SetMenuLocation(int value);
    void SetCheckFM(bool on);
    void SetCheckAAC(bool on);
    void SetCheckClear(bool on);
    void SetCheckZoomPenThickFix(bool on);
    void SetCheckCursor(bool on);
    void SetCheckDual(bool on);
    void SetCheckMultiWrite(bool on);

    void InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                            const QString& tooltip, const QString& extra);
    // state picks one of the pictures stored under key; the entry comes from InsertBtnImageInfo.
    QString GetBtnImagePath(const QString& key, int state) const;
    void SetBtnStyle(QPushButton* button, int width, int height, const QString& name, int state);

    // Lends the form; the panel keeps ownership and deletes it.
    Ui::Note_OptionWidget* form() const { return ui; }
    Switch* SwitchFM() const { return m_pSwitchFM; }
    Switch* SwitchAAC() const { return m_pSwitchAAC; }
    Switch* SwitchClear() const { return m_pSwitchClear; }
    Switch* SwitchCursor() const { return m_pSwitchCursor; }
    Switch* SwitchDual() const { return m_pSwitchDual; }
    Switch* SwitchMultiWrite() const { return m_pSwitchMultiWrite; }
    Switch* SwitchZoomPenThickFix() const { return m_pSwitchPenFix; }

signals:
    void Signal_Init();
    void Signal_BasePage(int page);
    void Signal_PentipType(int type);
    // Carries the result of the rules' MenuLocation(), which need not equal the combo index.
    void Signal_MenuLoation(int value);
    void Signal_CheckFM(bool on);
    void Signal_CheckAAC(bool on);
    void Signal_CheckClear(bool on);
    void Signal_CheckZoomPenThickFix(bool on);
    void Signal_CheckCursor(bool on);
    void Signal_CheckDual(bool on);
    void Signal_CheckMultiWrite(bool on);
    void Signal_SelectScreen();
    void Signal_Menu();
    void Signal_FunctionLog_Count(int type);

public slots:
    // A negative index updates the floating-move switch but emits nothing.
    void OptMenuLocation(int index);
    void OptCheckFM(bool on);
    void OptCheckAAC(bool on);
    void OptCheckZoomPenThickFix(bool bCheck);
    void OptCheckClear(bool on);
    void OptCheckCursor(bool on);
    void OptCheckDual(bool on);
    void OptCheckMultiWrite(bool on);
    void OptSelectScreen();
    void BtnMenuClose();
    void BtnPenTipDefault();
    void BtnPenTipLEllipse();
    void BtnPenTipREllipse();
    void BtnPenTipLRect();
    void BtnPenTipRRect();
    void BtnWhiteBoard();
    void BtnBlackBoard();
    void BtnChalkBoard();
    void BtnInit();

protected:
    // Also installed on the panel itself, not only on its buttons.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Borrowed pointers; sw may be null before InitWidget, and such a row is skipped.
    struct Row {
        QLabel* title;
        QLabel* value;
        Switch* sw;
    };
    // The switch rows in the order a click tests them.
    QVector<Row> Rows() const;
    // A press at p (scroll-contents coordinates) clicks the switch of each
    // shown row whose title or value text holds it.
    void ClickRowAt(const QPoint& p);
    // List order is significant, as positions serve as indexes into the picture names and page
    // styles.
    QVector<QPushButton*> PenTipButtons() const;
    QVector<QPushButton*> PageButtons() const;
    void SetCheck(Switch* sw, QLabel* value, bool on);
    void ShowOnOff(QLabel* value, bool on);
    void LayOut();

    // Created in the constructor and deleted in the destructor.
    Ui::Note_OptionWidget* ui;
    // Picture entries by key, filled through InsertBtnImageInfo.
    ButtonTable m_btnImages;
    int m_nIconWidth = 40;
    int m_nIconHeight = 40;
    int m_nTitleFontSize = 16;
    int m_nFontSize = 13;
    int m_nSmallFontSize = 10;
    // Three times the ratio after InitWidget; LayOut raises it to at least 2.
    double m_dScrollBarWidth = 3.0;
    Switch* m_pSwitchFM = nullptr;
    Switch* m_pSwitchAAC = nullptr;
    Switch* m_pSwitchClear = nullptr;
    Switch* m_pSwitchCursor = nullptr;
    Switch* m_pSwitchDual = nullptr;
    Switch* m_pSwitchMultiWrite = nullptr;
    Switch* m_pSwitchPenFix = nullptr;
    // Translated words for the two switch states, empty until InitWidget.
    QString m_strOn;
    QString m_strOff;
    // The ratio from InitWidget, kept so that LayOut can repeat the scaling on each resize.
    double m_dpiRatio = 1.0;
};
