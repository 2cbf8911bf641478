/*
 * Declares a modal dialog that keeps the current path's view size, bounds, thickness and points
 * apart from the growing list of finished records. ShowWithData replaces the first set on each
 * call; the label slots only add to the second.
 */
#pragma once

#include <QDialog>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QVector>

class QPushButton;

// Developer tool: shows one pen path's data and files it under one of four
// labels in a text file.
class PathCollectWidget : public QDialog
{
    Q_OBJECT

public:
    explicit PathCollectWidget(QWidget* parent = nullptr);

    void ShowWithData(int view_w, int view_h, int pen_thick, const QPainterPath& path);

    // Call this before a record is added with auto-save on, as that saves at once; the constructor
    // fills in a default path.
    void SetOutputFile(const QString& path) { m_filePath = path; }
    QString OutputFile() const { return m_filePath; }
    void SetAutoSave(bool on) { m_autoSave = on; }
    const QStringList& Records() const { return m_records; }
    void SaveToFile();

public slots:
    void slot_btn1_click();
    void slot_btn2_click();
    void slot_btn3_click();
    void slot_btn4_click();
    void slot_btn_cancel_click();
    void slot_btn_test_click();

private:
    void addRecord(int label);
    void refreshCaptions();

    int m_viewW = 0;
    int m_viewH = 0;
    QRectF m_rect;
    int m_penThick = 0;
    QVector<QPointF> m_points;
    QStringList m_records;
    bool m_autoSave = true;
    QString m_filePath;
    // Results of the last count, taken from m_records before each showing.
    int m_countPrev = 0;
    int m_countNext = 0;
    int m_countDelete = 0;
    int m_countNone = 0;

    QPushButton* btn1 = nullptr;
    QPushButton* btn2 = nullptr;
    QPushButton* btn3 = nullptr;
    QPushButton* btn4 = nullptr;
    QPushButton* btn_cancel = nullptr;
    QPushButton* btn_test = nullptr;
};
