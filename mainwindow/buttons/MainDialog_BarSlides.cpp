// The window's own top and bottom bars slide out of the window and back in;
// a small handle brings a collapsed bar back. The positions come from
// mainwindow/buttons/TopBar.

#include "mainwindow/Note_MainDialog.h"

#include "mainwindow/buttons/TopBar.h"
#include "ui_Note_MainDialog.h"

#include <QLabel>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>

namespace
{

constexpr int kSlideMs = 200;
constexpr int kHandleMs = 300;

// The form's top-bar widgets in the order of topbar::Widget.
QVector<QWidget*> topBarWidgets(const Ui::Note_MainDialog* ui)
{
    return {ui->label_TopBar,   ui->Btn_Menu,        ui->Btn_Capture,   ui->Btn_LoadImg,
            ui->Btn_ClipArt,    ui->Btn_Object,      ui->Btn_Pen,       ui->Btn_Eraser,
            ui->Btn_Color1,     ui->Btn_Color2,      ui->Btn_Color3,    ui->label_CheckColorBtn,
            ui->Btn_Undo,       ui->Btn_Redo,        ui->Btn_Figure,    ui->Btn_Tool,
            ui->Btn_Zoom,       ui->Btn_MoveAll,     ui->Btn_Spot,      ui->Btn_Blind,
            ui->Btn_WindowMode, ui->Btn_PTMode,      ui->Btn_PreviewSH, ui->Btn_RecPause,
            ui->Btn_Rec,        ui->progressBar_Mic, ui->rectimeLabel,  ui->Btn_TopBtnHide};
}

// A fresh slide of one widget's geometry, owned by the window and gone when it ends.
void slide(QObject* owner, QWidget* w, const QRect& from, const QRect& to, int ms)
{
    auto* a = new QPropertyAnimation(w, "geometry", owner);
    a->setDuration(ms);
    a->setStartValue(from);
    a->setEndValue(to);
    a->start(QAbstractAnimation::DeleteWhenStopped);
}

QRect offRight(const QWidget* w, int windowWidth)
{
    return QRect(windowWidth + 100, w->y(), w->width(), w->height());
}

} // namespace

void Note_MainDialog::OptTopBtn_Ani()
{
    Widget_Clear(QString());
    const int W = width();
    const topbar::Sizes z = topbar::sizesOf(m_metrics);
    const bool recording = Rec().isRec || Rec().isRecScreen || Rec().isRecSound;
    const QVector<QWidget*> widgets = topBarWidgets(ui);
    using T = topbar::Widget;
    auto isRecWidget = [](int i) {
        return i == T::RecPause || i == T::Rec || i == T::Mic || i == T::RecTime;
    };

    if (ui->Btn_TopBtnHide->isVisibleTo(this)) {
        for (int i = 0; i < T::WidgetCount; ++i)
            if (!isRecWidget(i))
                slide(this, widgets[i], widgets[i]->geometry(), offRight(widgets[i], W), kSlideMs);
        if (!recording) {
            for (QWidget* w : {static_cast<QWidget*>(ui->rectimeLabel), static_cast<QWidget*>(ui->Btn_Rec),
                               static_cast<QWidget*>(ui->progressBar_Mic)})
                slide(this, w, w->geometry(), offRight(w, W), kSlideMs);
        } else {
            // The recording controls stay in the top-right corner.
            const topbar::CornerX c = topbar::recordingCorner(W, z, dpiRatio);
            auto to = [](const QWidget* w, int x, int width) { return QRect(x, w->y(), width, w->height()); };
            slide(this, ui->Btn_RecPause, ui->Btn_RecPause->geometry(),
                  to(ui->Btn_RecPause, c.recPause, ui->Btn_RecPause->width()), kSlideMs);
            slide(this, ui->Btn_Rec, ui->Btn_Rec->geometry(), to(ui->Btn_Rec, c.rec, ui->Btn_Rec->width()),
                  kSlideMs);
            slide(this, ui->progressBar_Mic, ui->progressBar_Mic->geometry(),
                  to(ui->progressBar_Mic, c.mic, ui->progressBar_Mic->width()), kSlideMs);
            slide(this, ui->rectimeLabel, ui->rectimeLabel->geometry(),
                  to(ui->rectimeLabel, c.recTime, c.recTimeWidth), kSlideMs);
        }
        QTimer::singleShot(kSlideMs, this, &Note_MainDialog::OptTopBtn_Hide);
        return;
    }

    ui->Btn_TopBtnShow->hide();
    ui->label_TopBar_2->hide();
    for (int i = T::Plate; i <= T::PTMode; ++i)
        widgets[i]->show();
    ui->Btn_Rec->show();
    ui->Btn_TopBtnHide->show();
    if (recording) {
        ui->rectimeLabel->show();
        ui->Btn_RecPause->show();
    }
    if ((Rec().isRec && !Rec().isRecSound) || (Rec().isRecScreen && Config().use_preview_recScreen))
        ui->Btn_PreviewSH->show();
    OptHiddenBtns_Visible(false, false);

    int kind = 3;
    int count = 23;
    GetTopBtnCount(kind, count);
    QVector<bool> hidden(T::WidgetCount, false);
    for (int i = 0; i < T::WidgetCount; ++i)
        hidden[i] = widgets[i]->isHidden();
    const int checked = ui->Btn_Color1->isChecked()   ? 1
                        : ui->Btn_Color2->isChecked() ? 2
                        : ui->Btn_Color3->isChecked() ? 3
                                                      : 0;
    const topbar::SlideIn end = topbar::slideIn(W, z, dpiRatio, {kind, count}, hidden, checked);
    for (int i = 0; i < T::WidgetCount; ++i) {
        QWidget* w = widgets[i];
        if (i == T::RecPause && !recording)
            continue;
        const int endWidth = i == T::RecTime ? end.recTimeWidth : w->width();
        slide(this, w, offRight(w, W), QRect(end.x[i], w->y(), endWidth, w->height()), kSlideMs);
    }
}

void Note_MainDialog::OptTopBtn_Hide()
{
    const int W = width();
    const topbar::Sizes z = topbar::sizesOf(m_metrics);
    ui->Btn_TopBtnShow->show();
    ui->label_TopBar_2->show();
    const QVector<QWidget*> widgets = topBarWidgets(ui);
    for (int i = topbar::Plate; i <= topbar::PTMode; ++i)
        widgets[i]->hide();
    ui->Btn_TopBtnHide->hide();
    if (!Rec().isRec && !Rec().isRecScreen)
        ui->Btn_Rec->hide();

    QWidget* handle = ui->Btn_TopBtnShow;
    QWidget* plate = ui->label_TopBar_2;
    slide(this, handle, offRight(handle, W),
          QRect(W - z.m - z.s - z.b, handle->y(), handle->width(), handle->height()), kHandleMs);
    // While recording the plate also sits behind the recording buttons.
    const bool wide = Rec().isRec || Rec().isRecScreen;
    const int plateX = wide ? W - 3 * z.b - 4 * z.s - z.m : W - 2 * z.s - z.m - z.b;
    const int plateW = wide ? 3 * z.b + 4 * z.s : z.b + 2 * z.s;
    slide(this, plate, offRight(plate, W), QRect(plateX, plate->y(), plateW, plate->height()), kHandleMs);
}

void Note_MainDialog::OptTopBtn_Show()
{
    Widget_Clear(QString());
    const int W = width();
    for (QWidget* w : {static_cast<QWidget*>(ui->Btn_TopBtnShow), static_cast<QWidget*>(ui->label_TopBar_2)})
        slide(this, w, w->geometry(), offRight(w, W), kHandleMs);
    QTimer::singleShot(kHandleMs, this, &Note_MainDialog::OptTopBtn_Ani);
}

void Note_MainDialog::OptBottomBtn_Ani()
{
    Widget_Clear(QString());
    const int W = width();
    const topbar::Sizes z = topbar::sizesOf(m_metrics);
    const int u = z.b + z.s;
    QWidget* plate = ui->label_BottomBar;
    const QRect p = plate->geometry();
    QWidget* const buttons[] = {ui->Btn_PrePage,  ui->Btn_PageList,      ui->Btn_AddPage,
                                ui->Btn_PostPage, ui->Btn_BottomBtnHide, ui->Btn_BottomBtnShow};

    if (ui->Btn_BottomBtnHide->isVisibleTo(this)) {
        // The plate stays as a short stub.
        slide(this, plate, p, QRect(p.x() + 2 * u, p.y(), p.width() - 4 * u, p.height()), kSlideMs);
        for (QWidget* w : buttons)
            slide(this, w, w->geometry(), offRight(w, W), kSlideMs);
        QTimer::singleShot(kSlideMs, this, &Note_MainDialog::OptBottomBtn_Hide);
        return;
    }

    ui->Btn_BottomBtnShow->hide();
    for (QWidget* w :
         {ui->Btn_PrePage, ui->Btn_PageList, ui->Btn_AddPage, ui->Btn_PostPage, ui->Btn_BottomBtnHide})
        w->show();
    slide(this, plate, p, QRect(p.x() - 2 * u, p.y(), p.width() + 4 * u, p.height()), kSlideMs);
    const topbar::BottomX end = topbar::bottomSlideIn(W, z);
    const int xs[] = {end.prev, end.pageList, end.addPage, end.post, end.hide, end.show};
    for (int i = 0; i < 6; ++i) {
        QWidget* w = buttons[i];
        slide(this, w, offRight(w, W), QRect(xs[i], w->y(), w->width(), w->height()), kSlideMs);
    }
}

void Note_MainDialog::OptBottomBtn_Hide()
{
    const int W = width();
    const topbar::Sizes z = topbar::sizesOf(m_metrics);
    ui->Btn_BottomBtnShow->show();
    for (QWidget* w :
         {ui->Btn_PrePage, ui->Btn_PageList, ui->Btn_AddPage, ui->Btn_PostPage, ui->Btn_BottomBtnHide})
        w->hide();
    QWidget* handle = ui->Btn_BottomBtnShow;
    slide(this, handle, offRight(handle, W),
          QRect(W - z.m - z.s - z.b, handle->y(), handle->width(), handle->height()), kHandleMs);
}

void Note_MainDialog::OptBottomBtn_Show()
{
    // Unlike the top bar's handle, this one leaves the popups open.
    QWidget* handle = ui->Btn_BottomBtnShow;
    slide(this, handle, handle->geometry(), offRight(handle, width()), kHandleMs);
    QTimer::singleShot(kHandleMs, this, &Note_MainDialog::OptBottomBtn_Ani);
}
