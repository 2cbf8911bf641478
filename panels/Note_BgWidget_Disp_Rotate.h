#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;

// The dark cover with a centred notice, shown while the display is turned
// against its orientation at start.
class Note_BgWidget_Disp_Rotate : public QWidget
{
    Q_OBJECT
public:
    explicit Note_BgWidget_Disp_Rotate(QWidget* parent);

    void InitWidget(double dpiRatio, QVector<QString> messages, const QString& fontFamily, int fontSize);
    void SetDispRotate(int width, int height);

    QLabel* label_backColor = nullptr;
    QLabel* label_Text = nullptr;

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
