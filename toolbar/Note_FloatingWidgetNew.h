#pragma once

#include "mainwindow/buttons/ButtonData.h"
#include "toolbar/BarToolGroup.h"
#include "toolbar/FloatingLayout.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QAbstractButton;
class QPushButton;
struct ConfigInfo;

namespace Ui
{
class Note_FloatingWidgetNew;
}

// The floating tool bar of board and camera mode: a vertical column of tool
// buttons the user drags anywhere in the main window. A press becomes a signal
// to the main window, mostly with the button's top-left corner in the parent's
// coordinates, so the matching popup can open beside it; the main window calls
// back to check the current tool and to change pictures.
class Note_FloatingWidgetNew : public QWidget
{
    Q_OBJECT

public:
    explicit Note_FloatingWidgetNew(QWidget* parent = nullptr);
    ~Note_FloatingWidgetNew() override;

    void InitWidget(double ratio, const QVector<QString>& common, const QVector<QString>& menu,
                    ConfigInfo* config, bool flag);
    void SetButtonDatas(const QVector<QString>& env, const QVector<QString>& import,
                        const QVector<QString>& menu, const QVector<QString>& hint, int penType,
                        int eraseType, int figureType, int color1, int color2, int color3);

    // Button table and painting.
    void InsertBtnData(const QString& key, const QString& folder, const QString& base, const QString& toolTip,
                       const QString& suffix = QString());
    void InsertBtnDataOver(const QString& key, const QString& folder, const QString& base,
                           const QString& toolTip, const QString& suffix = QString());
    QString GetBtnImagePath(const QString& key, int state, QString& toolTip) const;
    void SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key, int state);

    // Tools, pictures and checks, called by the main window.
    void SetBtnChecked(int kind, bool checkSelect = true);
    void SetBtnChanged(int which, const QString& key);
    void SetBtnDisable(int which, bool disable);
    void SetBtnPrevDisable(bool disable);
    void SetColorBtnChecked(int which);
    void SetColorIcon(int which, const QString& key);
    void SetPenType(int penType);
    void SetEraseType(int eraseType);
    void SetFigureType(int figureType);
    void ChangeSelectBtn(const QString& kind, bool checkSelect);
    void KeyBtnClick(int command);

    bool isColorBtnChecked(int which) const;
    bool isPenBtnChecked() const;
    bool isEraseBtnChecked() const;
    bool isFigureBtnChecked() const;
    bool isSelectBtnChecked() const;
    bool isMoveAllBtnChecked() const;

    int GetPenType() const { return m_tools.PenType(); }
    int GetEraseType() const { return m_tools.EraseType(); }
    int GetFigureType() const { return m_tools.FigureType(); }
    bool IsExpanded() const;

    // Layout and placement.
    void OptSetWidget(int x, int y, int location);
    void SetMenuRelocation(int x, int y, int unused = 0);
    void BothBtnPosition(int baseY);
    void AdjustBottomGap(QWidget* label, QWidget* widget, int gap);
    void AdjustPosition();
    double GetGlideDistance() const { return m_glideDistance; }
    int GetGlideDuration() const { return m_glideDuration; }

    // Widgets of the form, for the main window's placement and for tests.
    QPushButton* Button(FloatingLayout::Item item) const;

public slots:
    void OptExpandMenu();
    void slot_floatingmenu_apply(int value1, int value2);

    void OptMenu();
    void OptSelect();
    void OptPen();
    void OptCol1();
    void OptCol2();
    void OptErase();
    void OptUndo();
    void OptCapture();
    void OptFigure();
    void OptZoom();
    void OptMoveAll();
    void OptRecord();
    void OptPreviewSH();
    void OptRecordPause();
    void OptAddMenu();
    void OptWinMode();
    void opt_env();
    void opt_file_env();
    void opt_prev();
    void opt_next();
    void opt_pagelist();
    void opt_pageadd();

signals:
    void Signal_Menu();
    void Signal_OptNewSelectBtn(int px, QString str);
    void Signal_Pen(int px, int py);
    void Signal_Color1(int px, int py);
    void Signal_Color2(int px, int py);
    void Signal_Erase(int px, int py);
    void Signal_Undo(int px, int py);
    void Signal_Capture();
    void Signal_Figure(int px, int py);
    void Signal_Zoom(int px, int py);
    void Signal_Record(int px, int py);
    void Signal_PreviewSH(bool clicked);
    void Signal_RecordPause();
    void Signal_AddMenu(int px, int py);
    void Signal_WinMode();
    void sig_env();
    void sig_file_env();
    void sig_prev();
    void sig_next();
    void sig_pagelist();
    void sig_pageadd();
    void Signal_WidgetHideAll();
    void Signal_RedoWidgetMove(int px, int py);
    void Signal_Animation_Move(QPoint sPt, QPoint ePt, double distance);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HoverRule {
        QString key;
        int width = 0;
        int height = 0;
        bool skip = false;
    };

    void LayOut(bool expanded, bool camera, bool recording);
    void PaintColumnButton(QPushButton* button, const QString& key, int state);
    void DisableButton(QPushButton* button, const QString& key, int size, bool disable);
    bool HoverFor(QPushButton* button, HoverRule& rule) const;
    QPoint ParentPos(QWidget* widget) const;
    void EmitUndoPosition();
    bool CameraFlag() const;
    bool GlideSwitch() const;

    Ui::Note_FloatingWidgetNew* ui;
    ButtonTable m_vecBtnData;
    ConfigInfo* m_config = nullptr;
    double m_ratio = 1.0;
    int m_nBtnWidth = 40;
    int m_nBtnHeight = 40;

    BarToolGroup m_tools;
    QString m_sNextType = QStringLiteral("BtnQuickAddPage");
    QString m_sRecordKey = QStringLiteral("Record");
    QString m_sPreviewKey = QStringLiteral("PreviewShow");
    QString m_sArrowKey = QStringLiteral("ShowArrow");
    QString m_sEnvKey = QStringLiteral("BtnEnv");
    bool m_bIsRec = false;

    FloatingDrag m_drag;
    double m_glideDistance = 5.0;
    int m_glideDuration = 250;
};
