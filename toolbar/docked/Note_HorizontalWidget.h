#pragma once

#include "mainwindow/buttons/ButtonData.h"
#include "toolbar/BarToolGroup.h"
#include "toolbar/docked/DockedLayout.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QPushButton;
struct ConfigInfo;

namespace Ui
{
class Note_HorizontalWidget;
}

// The docked tool bar of board and camera mode: one row along the top or
// bottom edge of the main window, or one column along a side. A press becomes
// a signal to the main window, mostly with the button's top-left corner in
// the parent's coordinates so the matching popup opens beside it; the main
// window calls back to check tools and change pictures, on both docked bars
// alike.
class Note_HorizontalWidget : public QWidget
{
    Q_OBJECT

public:
    explicit Note_HorizontalWidget(QWidget* parent = nullptr);
    ~Note_HorizontalWidget() override;

    void InitWidget(double ratio, const QVector<QString>& common, const QVector<QString>& menu,
                    ConfigInfo* config, bool flag);
    void OptSetWidget(QPoint centre, int loc);
    void SetButtonDatas(const QVector<QString>& env, const QVector<QString>& import,
                        const QVector<QString>& menu, const QVector<QString>& hint, int penType,
                        int eraseType, int figureType, int color1, int color2, int color3);

    // Button table and painting.
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state);

    // Placement and layout.
    void SetMenuRelocation(QPoint centre, int loc);
    void SetMenuRelocation(int x, int y, int loc) { SetMenuRelocation(QPoint(x, y), loc); }
    void RecBtnRelocation(int type, bool is_camera, bool is_rec);
    void Reposition_Control_Horizontal_Vistrel(int loc, bool is_rec, bool is_camera);
    void Reposition_Control_Vertical_Vistrel(int loc, bool is_rec, bool is_camera);
    int GetLocation() const { return m_nLocation; }

    // Tools, pictures and checks, called by the main window.
    void SetBtnChecked(int kind, bool checkSelect = true);
    void SetBtnChanged(int which, const QString& key);
    void SetBtnDisable(int which, bool disable);
    void SetColorBtnChecked(int which);
    void SetColorIcon(int which, const QString& key);
    void SetPenType(int penType);
    void SetEraseType(int eraseType);
    void SetFigureType(int figureType);
    void ChangeSelectBtn(const QString& kind, bool checkSelect = true);
    void KeyBtnClick(int command);
    void SetPageInfo(const QString& text);
    void SetRecTimeInfo(const QString& text);
    void SetRecordMicLevel(int level);

    bool isColorBtnChecked(int which) const;
    bool isPenBtnChecked() const;
    bool isEraseBtnChecked() const;
    bool isFigureBtnChecked() const;
    bool isSelectBtnChecked() const;
    bool isMoveAllBtnChecked() const;

    int GetPenType() const { return m_tools.PenType(); }
    int GetEraseType() const { return m_tools.EraseType(); }
    int GetFigureType() const { return m_tools.FigureType(); }

    // Widgets of the form, for the main window's placement and for tests.
    QWidget* Widget(DockedLayout::Item item) const;
    QPushButton* MenuButton() const;
    QPushButton* MoveAllButton() const;
    QPushButton* ToolButton() const;
    QPushButton* SpotButton() const;
    QPushButton* BlindButton() const;

public slots:
    void OptMenu();
    void OptSelect();
    void OptPen();
    void OptCol1();
    void OptCol2();
    void OptCol3();
    void OptErase();
    void OptUndo();
    void OptPrev();
    void OptNext();
    void OptPageList();
    void OptAddPage();
    void OptCapture();
    void OptFigure();
    void OptZoom();
    void OptMoveAll();
    void OptTool();
    void OptSpot();
    void OptBlind();
    void OptRecord();
    void OptPreviewSH();
    void OptRecordPause();
    void OptWindowMode();
    void OptEnv();
    void OptFileEnv();

signals:
    void Signal_Menu();
    void Signal_OptNewSelectBtn(int px, QString str);
    void Signal_Pen(int px, int py);
    void Signal_Color1(int px, int py);
    void Signal_Color2(int px, int py);
    void Signal_Color3(int px, int py);
    void Signal_Erase(int px, int py);
    void Signal_Undo(int px, int py);
    void Signal_Prev();
    void Signal_Next();
    void Signal_PageList();
    void Signal_AddPage(int px, int py);
    void Signal_Capture();
    void Signal_Figure(int px, int py);
    void Signal_Zoom(int px, int py);
    void Signal_Tool(int px, int py);
    void Signal_Spot();
    void Signal_Blind();
    void Signal_Record(int px, int py);
    void Signal_PreviewSH(bool clicked);
    void Signal_RecordPause();
    void Signal_WindowMode();
    void Signal_Direct_Cmd(QString cmd);
    void sig_env();
    void sig_file_env();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HoverRule {
        QString key;
        int size = 0;
        bool skip = false;
    };

    void LayOut(const DockedLayout::Result& r);
    void Paint(QPushButton* button, const QString& key, int state);
    void DisableButton(QPushButton* button, const QString& key, bool disable);
    bool HoverFor(QPushButton* button, HoverRule& rule) const;
    QPoint ParentPos(QWidget* widget) const;
    void OptColor(int n);
    QPushButton* ColorButton(int n) const;
    bool CameraFlag() const;

    Ui::Note_HorizontalWidget* ui;
    ButtonTable m_vecBtnData;
    ConfigInfo* m_config = nullptr;
    double m_ratio = 1.0;
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;
    int m_nLocation = -1;
    bool m_bIsCamera = false;
    bool m_bIsRec = false;

    BarToolGroup m_tools;
    QString m_sNextKey = QStringLiteral("QuickAddPage");
    QString m_sRecordKey = QStringLiteral("Record");
    QString m_sPreviewKey = QStringLiteral("PreviewShow");
    QString m_sEnvKey = QStringLiteral("BtnEnv");
};
