#pragma once

#include <QDialog>
#include <QPoint>
#include <QVector>

class QLabel;
class QPushButton;
class QWidget;

// Asks what to do with a finished video: play it, show its folder, upload it
// (one edition only) or nothing. It only records the choice and hides.
class SelectDlg : public QDialog
{
    Q_OBJECT

public:
    enum Choice { Close = 0, Play = 1, Folder = 2, Upload = 3 };

    explicit SelectDlg(QWidget* parent = nullptr);
    ~SelectDlg() override;

    // kind 0: a recording was saved; 1: a cut recording was restored. Both
    // name it a recording.
    void InitWidget(double dpiRatio, const QVector<QString>* messages, int kind);
    // Shows where the video lies, in a line under the buttons; call after InitWidget.
    void SetFilePath(const QString& path);
    QString ShownPath() const;
    // A short note under the buttons, such as a recording that has no sound.
    void SetNotice(const QString& text);
    QString Notice() const;

    int m_return_type = Close;

    QPushButton* playButton() const { return m_btn_play; }
    QPushButton* folderButton() const { return m_btn_folder; }
    QPushButton* uploadButton() const { return m_btn_upload; }
    QPushButton* closeButton() const { return m_btn_close; }

public slots:
    void slot_btn_close();
    void slot_btn_play();
    void slot_btn_open_folder();
    void slot_btn_upload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LayOutNotice();

    QWidget* m_back_widget = nullptr;
    QPushButton* m_btn_close = nullptr;
    QLabel* m_lbl_logo = nullptr;
    QLabel* m_lbl_msg = nullptr;
    QPushButton* m_btn_play = nullptr;
    QPushButton* m_btn_folder = nullptr;
    QPushButton* m_btn_upload = nullptr;
    QLabel* m_lbl_desc = nullptr;
    QLabel* m_lbl_notice = nullptr;
    QString m_notice;
    int m_baseHeight = 0;
    bool m_bDragging = false;
    QPoint m_ptPress;
    double m_dpiRatio = 1.0;
    int m_kind = 0;
};
