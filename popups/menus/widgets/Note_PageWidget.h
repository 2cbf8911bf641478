#pragma once

#include "popups/PopupButtonTable.h"

#include <QVector>
#include <QWidget>

class QAbstractButton;
class QPushButton;

namespace Ui
{
class Note_PageWidget;
}

// The page background popup: eight kinds of board page in one row of large
// picture buttons, each with its name printed over the bottom of the picture.
// The row scrolls sideways when the window is too narrow for it.
class Note_PageWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_PageWidget(QWidget* parent = nullptr);
    ~Note_PageWidget() override;

    void InitWidget(double ratio, const QVector<QString>& noteTexts);
    void SetButtonDatas();
    // Kinetic scrolling of the row: by mouse drag with true, by touch with false.
    void OptScroller(bool mouse);

    void InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                            const QString& toolTip, const QString& extra = QString());
    QString GetBtnStyleSheet(const QString& key, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key);

    const PopupButtonTable& buttonTable() const { return m_table; }
    int buttonWidth() const { return m_nBtnWidth; }
    int buttonHeight() const { return m_nBtnHeight; }
    double bottomGap() const { return m_dGap; }
    // The width laid out at set-up, which the opener keeps.
    int designWidth() const { return m_nDesignWidth; }
    Ui::Note_PageWidget* form() const { return ui; }

signals:
    void Signal_setPage(QString setPage);

public slots:
    void OptWhite();
    void OptBlack();
    void OptChalk();
    void OptMusic();
    void OptEnglish();
    void OptManuscript();
    void OptGraph();
    void OptJNote();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button(int position) const;
    void fitContent();
    void wrapLabel(QPushButton* tile);

    Ui::Note_PageWidget* ui;
    PopupButtonTable m_table{PopupButtonTable::Older};
    double m_ratio = 1.0;
    double m_dGap = 2.0;
    int m_nBtnWidth = 100;
    int m_nBtnHeight = 90;
    int m_nDesignWidth = 0;
};
