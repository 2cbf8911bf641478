#pragma once

// The laser pen's window over all screens: it owns the drawing view and hands
// the main window's settings on to it.

#include <QWidget>

class GraphicsView;

class WindowModeLaserWidget : public QWidget
{
    Q_OBJECT

public:
    explicit WindowModeLaserWidget(QWidget* parent = nullptr);
    ~WindowModeLaserWidget() override;

    void InitWidget(QRect rt, double dpiRatio);
    void DeleteAllItems();
    void SetCursorView(bool bView);
    void SetInvisibleTime(int time);
    void SetPenColor(QColor color);
    void SetPenWidth(int thick);

    GraphicsView* m_view = nullptr;

public slots:
    void ShowHide(bool flag);
    void Slot_OpenWidgetHide();

signals:
    void Signal_WidgetHideAll(QString notHide, int MenuLevel, int InstanceNum);
};
