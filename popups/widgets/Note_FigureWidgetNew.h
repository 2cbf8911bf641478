#pragma once

#include "popups/widgets/ToolPopup.h"

#include <QVector>

class QPushButton;

namespace Ui
{
class Note_FigureWidgetNew;
}

// The figure popup: thirteen figure kinds, one of them checked. A choice
// travels as the kind name with the popup's instance number.
class Note_FigureWidgetNew : public ToolPopup
{
    Q_OBJECT

public:
    explicit Note_FigureWidgetNew(QWidget* parent = nullptr);
    ~Note_FigureWidgetNew() override;

    void InitWidget(double ratio, int nInstanceNum);
    void SetButtonDatas(const QVector<QString>& hints);
    void setFigureBtn_Checked(const QString& kind);

    bool LineChecked() const;
    bool DotLineChecked() const;
    bool RectChecked() const;
    bool FillRectChecked() const;
    bool EllipseChecked() const;
    bool FillEllipseChecked() const;
    bool BArrowChecked() const;
    bool EArrowChecked() const;
    bool SmartChecked() const;
    bool TriangleChecked() const;
    bool FillTriangleChecked() const;
    bool RightTriangleChecked() const;
    bool FillRightTriangleChecked() const;

    // Kind of the first checked button in table order, empty when none is.
    QString CheckedKind() const;
    QPushButton* figureButton(int row) const { return m_buttons.value(row); }

signals:
    void Signal_setDrawKind(QString kind, int InstanceNum);
    void Signal_FunctionLog_Count(int type);

public slots:
    void OptLine();
    void OptDotLine();
    void OptRect();
    void OptFillRect();
    void OptEllipse();
    void OptFillEllipse();
    void OptBArrow();
    void OptEArrow();
    void OptSmart();
    void OptTriangle();
    void OptFillTriangle();
    void OptRightTriangle();
    void OptFillRightTriangle();

private:
    void choose(int row);
    bool checked(int row) const;

    Ui::Note_FigureWidgetNew* ui;
    QVector<QPushButton*> m_buttons; // in table order
};
