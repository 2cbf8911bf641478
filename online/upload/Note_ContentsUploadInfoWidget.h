#pragma once

// The upload details panel: the contents file, title and description of an
// upload, its submit button, and once the server has taken the file, the
// player address with four share buttons.

#include "online/upload/UploadPanelFrame.h"

#include <QRect>
#include <QUrl>
#include <QVector>

#include <functional>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QProgressBar;

class Note_ContentsUploadInfoWidget : public UploadPanelFrame
{
    Q_OBJECT

public:
    explicit Note_ContentsUploadInfoWidget(QWidget* parent = nullptr);

    void InitWidget(double ratio, const QVector<QString>& uploadTexts, const QString& fontFamily,
                    int fontSize);
    void SetContentsFile(const QString& path);
    void ResetUploadInfo();
    // "key1/key2/x" from the server's done record; any other count of fields
    // changes nothing.
    void SetShareUrl(const QString& text);
    // Builds the share and player pages; the program sets it from its settings.
    void SetShareUrlMaker(std::function<QUrl(const QString& pathAndQuery)> maker)
    {
        m_shareUrl = std::move(maker);
    }

    QString contentsFile() const { return m_strContentsFile; }
    // The recording the details were last opened with.
    QString offeredRecording() const { return m_strOfferedRecording; }
    void SetOfferedRecording(const QString& path) { m_strOfferedRecording = path; }
    QString category() const { return m_strCategory; }
    QString playerUrl() const { return m_strPlayerUrl; }
    // The address one share button opens.
    QUrl shareAddress(const QString& pathTemplate) const;

    QPushButton* Btn_ContentsSelect = nullptr;
    QLabel* label_Contents = nullptr;
    QPushButton* Btn_LectureSelect = nullptr;
    QLabel* label_Lecture = nullptr;
    QPushButton* Btn_TitleSelect = nullptr;
    QLabel* label_TitleData = nullptr;
    QPushButton* Btn_DescriptSelect = nullptr;
    QLabel* label_DescriptData = nullptr;
    QPushButton* Btn_Submit = nullptr;
    QLabel* label_Share = nullptr;
    QLineEdit* lineEdit_URL = nullptr;
    QPushButton* Btn_Kakaotalk = nullptr;
    QPushButton* Btn_NaverLine = nullptr;
    QPushButton* Btn_Facebook = nullptr;
    QPushButton* Btn_Twitter = nullptr;
    QListWidget* listWidget_Category = nullptr;
    QLabel* label_backColor_2 = nullptr;
    QProgressBar* progress_step = nullptr;

signals:
    void Signal_IStreamFileSelect();
    void Signal_IStreamUpload(QString file, QString category, QString title, QString description);
    void Signal_Menu();
    void Signal_InputWidget(QString title, QLabel* label, QRect rect, int type);
    void Signal_InputWidgetClose();

public slots:
    void BtnContentsSelect();
    void BtnLectureSelect();
    void BtnTitleSelect();
    void BtnDescriptSelect();
    void BtnSubmit();
    void SelectLecture(QListWidgetItem* item);
    void BtnMenuClose();
    void BtnKakaotalk();
    void BtnNaverLine();
    void BtnFacebook();
    void BtnTwitter();
    void OptSubmitEnableCheck();
    void OptSetUploadCategory(QString str);

protected:
    QWidget* lastRow() const override { return Btn_Kakaotalk; }
    void mousePressEvent(QMouseEvent* event) override;

private:
    void SetShareEnable(bool enable);
    void SetButtonDatas();
    void openShare(const char* pathTemplate);

    QString m_strContentsFile;
    QString m_strOfferedRecording;
    QString m_strTitleCaption;
    QString m_strDescriptCaption;
    QString m_strContentsGuide;
    QString m_strCategoryGuide;
    QString m_strTitleGuide;
    QString m_strDescriptGuide;
    QString m_strCategory;
    QString m_strShareKey1;
    QString m_strShareKey2;
    QString m_strPlayerUrl;
    std::function<QUrl(const QString&)> m_shareUrl;
    QList<QWidget*> m_hiddenParts;
};
