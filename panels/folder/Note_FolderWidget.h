#pragma once

#include <QString>
#include <QVector>
#include <QWidget>

class QLabel;
class QPushButton;
class QTextEdit;

namespace Ui
{
class Note_FolderWidget;
}

// The three working folders (projects, recorded contents, saved notes): each
// shown under its entry and chosen with the system's folder chooser.
class Note_FolderWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_FolderWidget(QWidget* parent = nullptr);
    ~Note_FolderWidget() override;

    void InitWidget(double dpiRatio, const QVector<QString>& config, const QString& fontFamily, int fontSize);
    void SetProjectPath(const QString& path);
    void SetContentsPath(const QString& path);
    void SetNotePath(const QString& path);

    Ui::Note_FolderWidget* form() const { return ui; }

public slots:
    void BtnMenuClose();
    void BtnProjectFolder();
    void BtnContentsFolder();
    void BtnNoteFolder();
    void BtnInit();

signals:
    void Signal_Menu();
    void Signal_SetConfigProjectFolder(QString path);
    void Signal_SetConfigContentsFolder(QString path);
    void Signal_SetConfigNoteFolder(QString path);
    void Signal_InitFolder();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // The system folder chooser; an empty result is a cancel. Tests answer it.
    virtual QString ChooseFolder(const QString& title, const QString& start);

private:
    void LayOutFrame();
    void ChooseFor(int folder);
    void SetPath(int folder, const QString& path);

    int m_titleFontSize = 16;
    int m_fontSize = 13;
    int m_itemFontSize = 10;
    double m_scrollBarWidth = 3.0;
    Ui::Note_FolderWidget* ui;
    double m_dpiRatio = 1.0;
    QPushButton* m_buttons[3] = {};
    QTextEdit* m_boxes[3] = {};
    QLabel* m_labels[3] = {};
};
