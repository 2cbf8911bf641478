#pragma once

// The upload hub: entries for the upload login and details panels, and the
// ID logged in to the content server.

#include "online/upload/UploadPanelFrame.h"

#include <QVector>

class Note_ContentsUploadWidget : public UploadPanelFrame
{
    Q_OBJECT

public:
    explicit Note_ContentsUploadWidget(QWidget* parent = nullptr);

    void InitWidget(double ratio, const QVector<QString>& menuTexts, const QVector<QString>& uploadTexts,
                    const QString& fontFamily, int fontSize);
    void SetLoginID(const QString& id);
    void SetInfoBtnEnabled(bool enabled);
    // "Login" or "Info" selects that entry; anything else neither.
    void SetBtnChecked(const QString& name);

    QPushButton* Btn_Login = nullptr;
    QLabel* label_loginID = nullptr;
    QPushButton* Btn_Info = nullptr;
    QLabel* label_LoginNext = nullptr;
    QLabel* label_InfoNext = nullptr;

signals:
    void Signal_ContentsUploadLogin();
    void Signal_ContentsUploadInfo();
    void Signal_Menu();

public slots:
    void BtnLoginSet();
    void BtnInfoSet();
    void BtnMenuClose();

protected:
    QWidget* lastRow() const override { return label_InfoNext; }
    void hideEvent(QHideEvent* event) override;
};
