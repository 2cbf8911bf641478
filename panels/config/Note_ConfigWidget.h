#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace Ui
{
class Note_ConfigWidget;
}

// The hub the menu's settings entry opens: folders, contents settings,
// options, language and the reset of all settings.
class Note_ConfigWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_ConfigWidget(QWidget* parent = nullptr);
    ~Note_ConfigWidget() override;

    void InitWidget(double dpiRatio, const QVector<QString>& menu, const QVector<QString>& config,
                    const QString& fontFamily, int fontSize);
    void SetCheckedItem(const QString& key);

    Ui::Note_ConfigWidget* form() const { return ui; }
    QPushButton* entry(const QString& objectName) const;

public slots:
    void OptUseEnvSet();
    void OptFolderSet();
    void OptContentsSet();
    void OptOption();
    void OptLanguage();
    void OptInitConfig();
    void BtnMenuClose();
    void OptContentsUploadWidgetSet();

signals:
    void Signal_UseEnvSet();
    void Signal_FolderSet();
    void Signal_ContentsSet();
    void Signal_Option();
    void Signal_Language();
    void Signal_InitConfig();
    void Signal_Menu();
    void Signal_ContentsUploadSet();
    // Every menu and panel is to close (Escape on the hub).
    void Signal_ConfigMenuHide();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // The reset question; true for Yes. Tests answer it themselves.
    virtual bool ConfirmReset(const QString& text);

private:
    void LayOutFrame();

    int m_titleFontSize = 16;
    int m_fontSize = 13;
    int m_itemFontSize = 10;
    double m_scrollBarWidth = 3.0;
    QVector<QString> m_configTexts;
    double m_dpiRatio = 1.0;
    Ui::Note_ConfigWidget* ui;
};
