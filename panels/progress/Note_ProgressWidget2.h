#pragma once

#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QProgressBar;

// Progress of a long task: title, percentage, bar, and a cancel link or a
// status line. The caller places, feeds, shows and hides it.
class Note_ProgressWidget2 : public QWidget
{
    Q_OBJECT
public:
    explicit Note_ProgressWidget2(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio, QVector<QString> commonTexts, const QString& fontFamily, int fontSize);
    void SetInfo(const QString& title, QRect area, int type);
    void SetValueWithPercent(int value);
    void SetProgressValue(int value);
    void SetStatusText(const QString& text);
    QLabel* GetCancelLabel() const { return label_Cancel; }

    QLabel* label_backColor = nullptr;
    QLabel* label_Title = nullptr;
    QLabel* label_Cancel = nullptr;
    QProgressBar* progressBar = nullptr;
    QLabel* label_Percent = nullptr;
    QLabel* label_Status = nullptr;

signals:
    void Signal_ProgressWidgetCancel();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    double m_dpiRatio = 1.0;
};
