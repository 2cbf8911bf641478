#pragma once

#include "popups/PopupButtonTable.h"

#include <QWidget>

class QAbstractButton;
class QLabel;
class QPushButton;

// The image insert popup below the top bar's image button: a picture from a
// file, or a still from the document camera.
class Note_ImageSelectWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_ImageSelectWidget(QWidget* parent = nullptr);

    void InitWidget(double dpiRatio);
    void SetButtonDatas(const QString& fileToolTip, const QString& camToolTip);
    void SetCamCaptureDisabled(bool disabled);

    // Rows of the older popups: no disabled picture; the extra field is the
    // picture's base name followed by `extra`.
    void InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                            const QString& toolTip, const QString& extra = QString());
    QString GetBtnStyleSheet(const QString& key, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key);

    const PopupButtonTable& buttonTable() const { return m_table; }
    QPushButton* imageFileButton() const { return Btn_ImageFile; }
    QPushButton* camCaptureButton() const { return Btn_CamCapture; }
    QLabel* barLabel() const { return label_Bar; }

public slots:
    void BtnImageFile();
    void BtnCamCapture();

signals:
    void Signal_ImageFile();
    void Signal_CamCapture();

private:
    PopupButtonTable m_table{PopupButtonTable::Older};
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;
    QPushButton* Btn_CamCapture = nullptr;
    QPushButton* Btn_ImageFile = nullptr;
    QLabel* label_Bar = nullptr;
};
