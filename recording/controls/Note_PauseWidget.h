#pragma once

#include <QWidget>

class QPushButton;

// Dims the main window while a recording is paused; its button resumes.
class Note_PauseWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_PauseWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio);
    void SetWidgetSize(int width, int height);
    // "Pause": the main window skins the button with `image`.
    void SetBtnImage(const QString& kind, const QString& image);

    QPushButton* resumeButton() const { return Btn_Pause; }

signals:
    void Signal_Resume();
    void Signal_SetBtn(QPushButton* button, QString image, int width, int height);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PaintButton(int state);

    QPushButton* Btn_Pause = nullptr;
    double m_dpiRatio = 1.0;
};
