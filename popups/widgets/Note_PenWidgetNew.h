#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QString>
#include <QVector>

class SettingsController;

namespace Ui
{
class Note_PenWidgetNew;
}

// The pen popup: pen kind (free pen, brush, highlighter; the laser pen in
// window mode) and the width 1 to 10 with a slider and two step buttons. The
// multi-writer instances 1 to 4 show only the width row.
class Note_PenWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_PenWidgetNew(QWidget* parent = nullptr);
    ~Note_PenWidgetNew() override;

    void InitWidget(SettingsController* settings, double ratio, int nInstanceNum, const QString& fontFamily);
    void SetButtonDatas(const QVector<QString>& hints);
    void SetPenData(bool bLaserView);
    void OptPenWidth(int width);
    void setPenWidthBtn_Checked(int width);
    void setFreePenBtn_Checked(bool checked);

    bool FreePenChecked() const;
    bool BrushPenChecked() const;
    bool TransPenChecked() const;
    bool LaserPenChecked() const;
    int penType() const { return m_nPenType; }
    int penWidth() const;

    Ui::Note_PenWidgetNew* form() const { return ui; }

signals:
    void Signal_setDrawKind(QString kind);
    void Signal_setPenWidth(int width, int InstanceNum);
    void Signal_setTrans(bool bTrans);
    void Signal_SetLaserMode(bool flag);
    void Signal_FunctionLog_Count(int type);
    void Signal_WindowMode_PenInfo(int pen_type);

public slots:
    void OptFreePen();
    void OptFreePenLaser(bool bLaserView);
    void OptFreePenLaser();
    void OptBrushPen();
    void OptTrans();
    void OptPenWidthMinus();
    void OptPenWidthPlus();
    void OptPenWidthChange(int value);

protected:
    bool keepsPressedImage(const QPushButton* button) const override;

private:
    struct KindChoice;
    void choose(const KindChoice& choice, bool bLaserView);
    void layOutWindowMode();
    void layOutWidthRowOnly();
    void storeWindowModeWidth(int width);
    QPushButton* kindButton(int penType) const;

    Ui::Note_PenWidgetNew* ui;
    // the window-mode pen and widths are kept in the settings
    SettingsController* m_settings = nullptr;
    int m_nGap = 5;
    int m_nPenType = 1;
    int m_nFreePenWidth = 0;
    int m_nBrushPenWidth = 0;
    int m_nTransPenWidth = 0;
};
