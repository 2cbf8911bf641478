#pragma once

// The upload server panel: the content server's address and port. Its two
// value lines are where the login reads them; edits last until the program
// ends.

#include "online/upload/UploadPanelFrame.h"

#include <QRect>
#include <QVector>

class Note_ContentsUploadSetWidget : public UploadPanelFrame
{
    Q_OBJECT

public:
    explicit Note_ContentsUploadSetWidget(QWidget* parent = nullptr);

    void InitWidget(double ratio, const QVector<QString>& configTexts, const QString& fontFamily,
                    int fontSize);
    void SetServer(const QString& server);
    void SetPort(const QString& port);
    QString GetServer() const;
    QString GetPort() const;

    QPushButton* Btn_Server = nullptr;
    QLabel* label_ServerData = nullptr;
    QPushButton* Btn_Port = nullptr;
    QLabel* label_PortData = nullptr;
    QLabel* label_Server = nullptr;
    QLabel* label_Port = nullptr;

signals:
    void Signal_Menu();
    void Signal_InputWidget(QString title, QLabel* label, QRect rect);
    void Signal_InputWidgetClose();

public slots:
    void BtnServerSelect();
    void BtnPortSelect();
    void BtnMenuClose();

protected:
    QWidget* lastRow() const override { return label_PortData; }
    void mousePressEvent(QMouseEvent* event) override;

private:
    QString m_strServerTitle;
    QString m_strPortTitle;
};
