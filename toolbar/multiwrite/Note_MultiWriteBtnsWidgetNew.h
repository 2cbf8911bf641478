#pragma once

#include "popups/PopupButtonTable.h"

#include <QHash>
#include <QPair>
#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace Ui
{
class Note_MultiWriteBtnsWidgetNew;
}

// The tool bar of one writer in multi-writer mode: pen, eraser, three colour
// buttons and figure, at the bottom of the writer's strip. It keeps the
// writer's tool as an event kind, the colour of each colour button and the
// eraser and figure types; the main window reads them at every press in the
// strip and writes them when the writer chooses in a popup.
class Note_MultiWriteBtnsWidgetNew : public QWidget
{
    Q_OBJECT

public:
    explicit Note_MultiWriteBtnsWidgetNew(QWidget* parent = nullptr);
    ~Note_MultiWriteBtnsWidgetNew() override;

    void InitWidget(double ratio, int InstanceNum);
    void SetButtonDatas(const QVector<QString>& hints);

    // 1 pen, 2 eraser, 3 figure becomes the checked tool button.
    void SetBtnChecked(int type);
    // Colour button n (1..3) becomes the checked one.
    void SetColorBtnChecked(int n);
    void SetColorIcon(int n, const QString& key);
    void SetPenType(int type);
    void SetEraseType(int type);
    void SetFigureType(int type);

    int GetCurColorIdx() const;
    int GetEvent_Kind() const { return m_nEventKind; }
    void SetEvent_Kind(int kind) { m_nEventKind = kind; }
    int GetPenType() const { return m_nPenType; }
    int GetEraseType() const { return m_nEraseType; }
    int GetFigureType() const { return m_nFigureType; }
    int InstanceNum() const { return m_nInstanceNum; }

    enum Button { Pen, Erase, Col1, Col2, Col3, Figure };
    QPushButton* button(Button b) const;
    // Picture key the button shows and its state (1 normal, 2 hover, 3 pressed).
    QString shownKey(Button b) const;
    int shownState(Button b) const;

    static QString penKey(int type);
    static QString eraseKey(int type);
    static QString figureKey(int type);

public slots:
    void OptPen();
    void OptErase();
    void OptFigure();
    void OptCol1();
    void OptCol2();
    void OptCol3();
    // A colour chosen in the writer's colour popup goes to the checked colour button.
    void OptColorBtn(int colorIdx);

signals:
    void Signal_Pen(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);
    void Signal_Color(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);
    void Signal_Figure(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);
    void Signal_Eraser(int InstanceNum, bool BtnChecked, QPoint BtnStartPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void paint(QPushButton* button, const QString& key, int state);
    void colourClicked(int n);
    QPoint startPos(const QPushButton* button) const;
    QPushButton* colourButton(int n) const;
    QString hoverKey(const QPushButton* button) const;

    Ui::Note_MultiWriteBtnsWidgetNew* ui;
    PopupButtonTable m_table;
    int m_nEventKind = 3;
    int m_nInstanceNum = 0;
    double m_ratio = 1.0;
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;
    int m_nPenType = 1;
    int m_nEraseType = 2;
    int m_nFigureType = 1;
    int m_colorIdx[3] = {0, 2, 6};
    QString m_colorKey[3];
    QHash<const QPushButton*, QPair<QString, int>> m_painted;
};
