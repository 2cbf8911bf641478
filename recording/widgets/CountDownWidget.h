#pragma once

#include <QCursor>
#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>
#include <QWidget>

class QLabel;
class QScreen;
class QTimer;

namespace Ui
{
class CountDownWidget;
}

// The five-second countdown before a screen recording: a frameless overlay on
// the chosen monitor with a sliding digit, the sources the recording will use,
// and SKIP and cancel. Half a second before the end it asks for the recording
// to start, so the encoder runs when the overlay goes; the request is sent
// from the GUI thread, once per countdown.
class CountDownWidget : public QWidget
{
    Q_OBJECT

public:
    explicit CountDownWidget(QWidget* parent = nullptr);
    ~CountDownWidget() override;

    void InitWidget(const QVector<QString>& messages, const QVector<QString>& env);
    // texts: microphone, camera, PC sound, automatic stop; empty = not used.
    void RunCountDownNew(QScreen* screen, int startNumber, const QStringList& texts);

    // Set by the trigger: an area recording (true) or a whole monitor.
    bool m_bAreaRec = true;
    // The main window's cursor, kept by the trigger for the completion slot.
    QCursor m_savedCursor;

    int currentNumber() const { return m_cur_num; }
    int elapsedMs() const { return m_elapsed; }
    double dpiRatio() const { return m_dpiRatio; }
    QRect homeRect() const { return m_rtHome; }
    Ui::CountDownWidget* form() const { return ui; }

signals:
    void Signal_RunOptRecStart(int mode);
    void Signal_CountDownCompleted(int mode);
    void Signal_ScreenInfoCancel();
    void Signal_FunctionLog_Count(int type);

public slots:
    void UpdateNumber();
    void WorkFunction();
    void ThreadStarted();
    void ThreadFinished();
    void slot_btn_skip();
    void slot_btn_cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetControlPositionReNewForVistrel();
    void LayOutStatusRow(QWidget* row, QLabel* icon, QLabel* title, QLabel* value, const QString& text,
                         const QString& iconBase, int titleKey, const QString& inUseValue);
    void ChangeCountDown_LeftAniReNew(int n);
    int CompletionMode() const { return m_bAreaRec ? 0 : 1; }
    QString EnvText(int key) const;
    QString MessageText(int key) const;

    Ui::CountDownWidget* ui;
    QImage m_image;
    QStringList m_texts; // microphone, camera, PC sound, automatic stop
    QVector<QString> m_lang_messages;
    QVector<QString> m_lang_env;
    QScreen* m_screen = nullptr;
    double m_dpiRatio = 1.0;
    int m_cur_num = 0;
    QTimer* m_timer = nullptr;
    int m_elapsed = 0;
    int m_step = 100;
    int m_recStartAt = 4500;
    bool m_startAsked = false; // this countdown has asked for its recording
    QRect m_rtHome, m_rtLeft, m_rtRight;
};
