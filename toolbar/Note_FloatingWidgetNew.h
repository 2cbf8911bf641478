#pragma once

#include "toolbar/BoardToolBar.h"
#include "toolbar/FloatingLayout.h"

#include <QPoint>
#include <QString>
#include <QVector>
#include <QWidget>

class QPushButton;

namespace Ui
{
class Note_FloatingWidgetNew;
}

// The floating tool bar of board and camera mode: a vertical column of tool
// buttons the user drags anywhere in the main window. A press becomes a signal
// to the main window, mostly with the button's top-left corner in the parent's
// coordinates, so the matching popup can open beside it; the main window calls
// back to check the current tool and to change pictures.
class Note_FloatingWidgetNew : public BoardToolBar
{
    Q_OBJECT

public:
    explicit Note_FloatingWidgetNew(QWidget* parent = nullptr);
    ~Note_FloatingWidgetNew() override;

    // Button table.
    void InsertBtnData(const QString& key, const QString& folder, const QString& base, const QString& toolTip,
                       const QString& suffix = QString());
    void InsertBtnDataOver(const QString& key, const QString& folder, const QString& base,
                           const QString& toolTip, const QString& suffix = QString());

    // The previous-page button ("BtnPrev") disabled or enabled again.
    void SetBtnPrevDisable(bool disable);
    // The column while a recording runs (pause button, time and level) or
    // not; previewSet gives the camera-preview button its place.
    void RecBtnRelocation(int type, bool previewSet, bool isRec);
    void SetRecTimeInfo(const QString& text);
    void SetRecordMicLevel(int value);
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

    void OptAddMenu();
    void OptWinMode();
    void opt_prev();
    void opt_next();
    void opt_pagelist();
    void opt_pageadd();

signals:
    void Signal_AddMenu(int px, int py);
    void Signal_WinMode();
    void sig_prev();
    void sig_next();
    void sig_pagelist();
    void sig_pageadd();
    void Signal_WidgetHideAll();
    void Signal_RedoWidgetMove(int px, int py);
    void Signal_Animation_Move(QPoint sPt, QPoint ePt, double distance);
    void Signal_ShowDeltaTitle(qreal delta); // the distance of the last glide
    // Heard by the window like the popups' counts and the docked bars'
    // commands; the bar itself raises neither.
    void Signal_FunctionLog_Count(int type);
    void Signal_Direct_Cmd(QString cmd);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void InitOwnButtons() override;
    void PaintOwnButtons() override;
    bool OwnHover(QPushButton* button, HoverRule& rule) const override;

private:
    void LayOut(bool expanded, bool camera, bool recording);
    void StyleColourGroup();
    void EmitUndoPosition();
    bool GlideSwitch() const;

    Ui::Note_FloatingWidgetNew* ui;
    QString m_sArrowKey = QStringLiteral("ShowArrow");

    FloatingDrag m_drag;
    double m_glideDistance = 5.0;
    int m_glideDuration = 250;
};
