/*
 * Declares the popup widget for choosing pages and the signal that carries its answer. Call
 * InitWidget once the texts and the DPI ratio are known, then PopupShow for each opening; the
 * result arrives through Signal_PageSelectClosed. The stored area, type, page count and range let
 * the widget lay itself out again without its caller.
 */
#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QFrame;
class QLabel;
class QRadioButton;
class Note_NumberPickerWidget;

// Chooses the pages a document task takes: a range for a PDF import (nType
// 1), or the current page, all pages or a range for an export (nType 2).
// The popup never hides itself; the main window does when it reports.
class Note_PageSelectWidget : public QWidget
{
    Q_OBJECT
public:
    explicit Note_PageSelectWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, const QVector<QString>& common, const QVector<QString>& import,
                    const QVector<QString>& saveNote, const QString& fontFamily, int fontSize);
    void PopupShow(QRect area, int nPageCount, int nCurStart, int nCurEnd, int nSelectType, int nType);
    // Gives the popup's owner a place to move the focus to when it closes the chooser.
    QLabel* GetSelectLabel() const { return label_Select; }

    int curStart() const { return m_curStart; }
    int curEnd() const { return m_curEnd; }
    int selectType() const { return m_selectType; }
    // Null until InitWidget has run, as is pickerEnd.
    Note_NumberPickerWidget* pickerStart() const { return m_pickerStart; }
    Note_NumberPickerWidget* pickerEnd() const { return m_pickerEnd; }

    QLabel* label_Title = nullptr;
    QLabel* label_PageStart = nullptr;
    QLabel* label_PageEnd = nullptr;
    QLabel* label_backColor = nullptr;
    QFrame* line_1 = nullptr;
    QFrame* line_2 = nullptr;
    QLabel* label = nullptr;
    QFrame* frame_S = nullptr;
    QFrame* frame_E = nullptr;
    QLabel* label_Select = nullptr;
    QLabel* label_Cancel = nullptr;
    QRadioButton* radio_Cur = nullptr;
    QRadioButton* radio_All = nullptr;
    QRadioButton* radio_Part = nullptr;

signals:
    // On cancel bSelected is false and both page numbers are 0.
    void Signal_PageSelectClosed(bool bSelected, int nCurStart, int nCurEnd, int nSelectType, int nType);

public slots:
    void RadioClicked();
    void NumberPickerSChanged(int value);
    void NumberPickerEChanged(int value);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    // Needs the popup's geometry to be set already.
    void LayoutRange(int y0);
    void ShowRange(bool show);
    void CommitPickers();

    // Kept from the last PopupShow so that a radio click can repeat it.
    QRect m_area;
    int m_nType = 1;
    double m_dpiRatio = 1.0;
    int m_maxPage = 1;
    // The picker slots keep the start no greater than the end.
    int m_curStart = 1;
    int m_curEnd = 1;
    Note_NumberPickerWidget* m_pickerStart = nullptr;
    Note_NumberPickerWidget* m_pickerEnd = nullptr;
    // 1 is the current page, 2 all pages, 3 a range.
    int m_selectType = 2;
};
