/*
 * Lets the user pick a pen kind and a width and passes both on as signals. A kind button runs an
 * Opt slot, which hands a KindChoice to choose; choose updates the buttons, emits the signals and,
 * in the window-mode instance, stores the kind and shows its width. Width changes meet at the
 * slider: its valueChanged runs OptPenWidthChange, whether a user or code moved it. m_nPenType
 * decides which settings field a width goes to, so it has to change before the slider does.
 * InitWidget must run before SetButtonDatas, which uses the sizes it sets.
 */
#include "popups/widgets/Note_PenWidgetNew.h"
#include "ui_Note_PenWidgetNew.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "popups/PenWidthRules.h"
#include "popups/PopupScale.h"
#include "settings/SettingsController.h"

#include <QDebug>

using PenWidthRules::PenType;

struct Note_PenWidgetNew::KindChoice {
    int usage; // 0: the choice is not counted
    // Replaces usage in the window-mode instance; 0 again means not counted.
    int usageWindowMode;
    PenType type;
    const char* kind; // null for the laser pen, which draws nothing
};

namespace
{
const QString kFolder = QStringLiteral("Pen");
}

Note_PenWidgetNew::Note_PenWidgetNew(QWidget* parent) : ToolPopup(parent), ui(new Ui::Note_PenWidgetNew)
{
    ui->setupUi(this);
    keepFormGeometry();
    // Only the kind buttons are watched: the event filter repaints at m_nBtnWidth by m_nBtnHeight,
    // which would be the wrong size for the step buttons.
    watchHover(ui->Btn_FreePen, QStringLiteral("FreePen"));
    watchHover(ui->Btn_BrushPen, QStringLiteral("BrushPen"));
    watchHover(ui->Btn_TransPen, QStringLiteral("TransPen"));
    watchHover(ui->Btn_FreePenLaser, QStringLiteral("FreePenLaser"));
}

Note_PenWidgetNew::~Note_PenWidgetNew()
{
    delete ui;
}

void Note_PenWidgetNew::InitWidget(SettingsController* settings, double ratio, int nInstanceNum,
                                   const QString& fontFamily)
{
    qDebug() << "call Note_PenWidgetNew::InitWidget | nInstanceNum : " << nInstanceNum;
    m_settings = settings;
    m_ratio = ratio;
    m_nInstanceNum = nInstanceNum;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    m_nGap = PopupScale::px(5, ratio);
    // Without settings the pen type stays 1 and nothing is stored later. The widths copied here
    // are a snapshot; choose reads the current one from the settings.
    if (m_settings) {
        const ConfigInfo& c = m_settings->config();
        m_nPenType = c.winmode_pen_type;
        m_nFreePenWidth = c.winmode_freepen_thick;
        m_nBrushPenWidth = c.winmode_brush_thick;
        m_nTransPenWidth = c.winmode_trans_thick;
    }

    // Three layouts: the window-mode instance gets all four pens, instances 1 to 4 the width row,
    // any other number the scaled form without the laser pen.
    if (m_nInstanceNum == kWindowModeInstance) {
        layOutWindowMode();
    } else if (m_nInstanceNum >= 1 && m_nInstanceNum <= 4) {
        layOutWidthRowOnly();
    } else {
        applyFormGeometry(ratio);
        ui->Btn_FreePenLaser->hide();
    }

    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    // Both arguments go in with one call, so a percent sign in the font name is not taken for a
    // placeholder; %2 becomes 13.
    ui->label_WidthValue->setStyleSheet(
        QStringLiteral("QLabel {font: 75 bold %2pt \"%1\";color:rgba(238,251,207,255);"
                       "background-color:rgba(255, 255, 255, 0);}")
            .arg(fontFamily, QStringLiteral("13")));
    ui->horizontalSlider->setStyleSheet(QStringLiteral(
        "QSlider::handle:horizontal {image: url(:/Pen/PenWidthHandle);height: 30px;width: 30px;}"));

    connect(ui->Btn_FreePen, &QPushButton::clicked, this, &Note_PenWidgetNew::OptFreePen);
    connect(ui->Btn_BrushPen, &QPushButton::clicked, this, &Note_PenWidgetNew::OptBrushPen);
    connect(ui->Btn_TransPen, &QPushButton::clicked, this, &Note_PenWidgetNew::OptTrans);
    connect(ui->Btn_WidthP, &QPushButton::clicked, this, &Note_PenWidgetNew::OptPenWidthPlus);
    connect(ui->Btn_WidthM, &QPushButton::clicked, this, &Note_PenWidgetNew::OptPenWidthMinus);
    // qOverload<> picks the overload without a parameter; the other one would receive the checked
    // flag of clicked as bLaserView.
    connect(ui->Btn_FreePenLaser, &QPushButton::clicked, this,
            qOverload<>(&Note_PenWidgetNew::OptFreePenLaser));
    // valueChanged also fires for setValue calls from code, which is how the step buttons come to
    // emit Signal_setPenWidth.
    connect(ui->horizontalSlider, &QSlider::valueChanged, this, &Note_PenWidgetNew::OptPenWidthChange);
}

// One row of kind buttons over the width mark, the width row below it.
void Note_PenWidgetNew::layOutWindowMode()
{
    const double r = m_ratio;
    makeWindowModeWindow();
    const int W = PopupScale::px(172, r);
    const int H = PopupScale::px(110, r);
    resize(W, H);
    for (QPushButton* b : {ui->Btn_FreePen, ui->Btn_BrushPen, ui->Btn_TransPen, ui->Btn_FreePenLaser})
        b->setChecked(false);
    qDebug() << "Note_PenWidgetNew::InitWidget | nInstanceNum == 5 | NEW GUI | " << m_nPenType
             << m_nFreePenWidth << m_nBrushPenWidth << m_nTransPenWidth;
    ui->label_Bar->setGeometry(0, 0, W, H);
    int i = 0;
    for (QPushButton* b : {ui->Btn_FreePen, ui->Btn_BrushPen, ui->Btn_TransPen, ui->Btn_FreePenLaser}) {
        b->setGeometry(m_nGap + i++ * m_nBtnWidth, m_nGap, m_nBtnWidth, m_nBtnHeight);
        b->show();
    }
    const int E = PopupScale::px(156, r);
    // QRect::bottom() is y + height - 1. With r = 1 and a button at y 5 of height 40 it is 44, so
    // the mark starts at y 46.
    ui->label_WidthMark->setGeometry(W / 2 - E / 2, int(2 * r + ui->Btn_FreePen->geometry().bottom()), E,
                                     PopupScale::px(31, r));
    ui->label_WidthValue->setGeometry(PopupScale::px(10, r),
                                      int(2 * r + ui->label_WidthMark->geometry().bottom()),
                                      PopupScale::px(20, r), PopupScale::px(29, r));
    const QRect value = ui->label_WidthValue->geometry();
    // The step buttons and the slider are centred on the number. A number at y 78 with height 29
    // gives 78 + 14 = 92; a step button of 15 then starts at 92 - 7 = 85 and a slider of 30 at 92
    // - 15 = 77.
    const int centreY = value.y() + (value.height() - 1) / 2;
    const int N = PopupScale::px(15, r);
    const int sliderH = PopupScale::px(30, r);
    ui->Btn_WidthM->setGeometry(PopupScale::px(30, r), centreY - N / 2, N, N);
    ui->horizontalSlider->setGeometry(PopupScale::px(47, r), centreY - sliderH / 2, PopupScale::px(100, r),
                                      sliderH);
    ui->Btn_WidthP->setGeometry(PopupScale::px(150, r), centreY - N / 2, N, N);
    for (QWidget* w : {static_cast<QWidget*>(ui->label_WidthMark),
                       static_cast<QWidget*>(ui->label_WidthValue), static_cast<QWidget*>(ui->Btn_WidthM),
                       static_cast<QWidget*>(ui->horizontalSlider), static_cast<QWidget*>(ui->Btn_WidthP)})
        w->show();
}

// A writer's popup draws only with the free pen: the width row alone.
void Note_PenWidgetNew::layOutWidthRowOnly()
{
    for (QPushButton* b : {ui->Btn_FreePen, ui->Btn_BrushPen, ui->Btn_TransPen, ui->Btn_FreePenLaser})
        b->hide();
    // The 40 units of the hidden button row are taken off before scaling, so the cut grows with
    // the ratio; a form height of 110 becomes 70 units.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(ui->label_Bar)})
        w->setGeometry(PopupScale::rect(formGeometry(w).adjusted(0, 0, 0, -40), m_ratio));
    for (QWidget* w : {static_cast<QWidget*>(ui->label_WidthMark),
                       static_cast<QWidget*>(ui->label_WidthValue), static_cast<QWidget*>(ui->Btn_WidthM),
                       static_cast<QWidget*>(ui->Btn_WidthP), static_cast<QWidget*>(ui->horizontalSlider)})
        w->setGeometry(PopupScale::rect(formGeometry(w).translated(0, -40), m_ratio));
}

void Note_PenWidgetNew::SetButtonDatas(const QVector<QString>& hints)
{
    const QString tip86 = hints.value(86);
    InsertBtnImageInfo(QStringLiteral("FreePen"), kFolder, QStringLiteral("FreePen"), hints.value(23));
    InsertBtnImageInfo(QStringLiteral("BrushPen"), kFolder, QStringLiteral("BrushPen"), hints.value(59));
    InsertBtnImageInfo(QStringLiteral("TransPen"), kFolder, QStringLiteral("TransPen"), tip86);
    InsertBtnImageInfo(QStringLiteral("FreePenLaser"), kFolder, QStringLiteral("FreePenLaser"),
                       hints.value(119));
    InsertBtnImageInfo(QStringLiteral("PenWidthP"), kFolder, QStringLiteral("PenWidthP"), tip86);
    InsertBtnImageInfo(QStringLiteral("PenWidthM"), kFolder, QStringLiteral("PenWidthM"), tip86);

    SetBtnStyle(ui->Btn_FreePen, m_nBtnWidth, m_nBtnHeight, QStringLiteral("FreePen"),
                PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_BrushPen, m_nBtnWidth, m_nBtnHeight, QStringLiteral("BrushPen"),
                PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_TransPen, m_nBtnWidth, m_nBtnHeight, QStringLiteral("TransPen"),
                PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_FreePenLaser, m_nBtnWidth, m_nBtnHeight, QStringLiteral("FreePenLaser"),
                PopupButtonTable::Normal);
    // The step buttons keep the size the layout gave them, so InitWidget must have placed them by
    // now.
    SetBtnStyle(ui->Btn_WidthP, ui->Btn_WidthP->width(), ui->Btn_WidthP->height(),
                QStringLiteral("PenWidthP"), PopupButtonTable::Normal);
    SetBtnStyle(ui->Btn_WidthM, ui->Btn_WidthM->width(), ui->Btn_WidthM->height(),
                QStringLiteral("PenWidthM"), PopupButtonTable::Normal);
}

// Gives null for a number that is no pen type. The loops from Free to Laser use the result
// unchecked, so each type between them needs a case here.
QPushButton* Note_PenWidgetNew::kindButton(int penType) const
{
    switch (penType) {
    case PenWidthRules::Free:
        return ui->Btn_FreePen;
    case PenWidthRules::Brush:
        return ui->Btn_BrushPen;
    case PenWidthRules::Trans:
        return ui->Btn_TransPen;
    case PenWidthRules::Laser:
        return ui->Btn_FreePenLaser;
    default:
        return nullptr;
    }
}

void Note_PenWidgetNew::choose(const KindChoice& choice, bool bLaserView)
{
    const bool windowMode = m_nInstanceNum == kWindowModeInstance;
    const int usage = windowMode ? choice.usageWindowMode : choice.usage;
    // A click on the brush counts 1004 outside window mode and nothing inside it, where its number
    // is 0.
    if (isVisible() && usage != 0)
        emit Signal_FunctionLog_Count(usage);
    if (choice.type == PenWidthRules::Laser)
        qDebug() << "call Note_PenWidgetNew::OptFreePenLaser()";

    static const char* const keys[] = {"FreePen", "BrushPen", "TransPen", "FreePenLaser"};
    // The checked states come first because setPenWidthBtn_Checked chooses its picture by them.
    for (int t = PenWidthRules::Free; t <= PenWidthRules::Laser; ++t)
        kindButton(t)->setChecked(t == choice.type);
    emit Signal_SetLaserMode(choice.type == PenWidthRules::Laser ? bLaserView : false);
    // keys[t - 1] relies on the types running from 1 to 4 in the order of keys.
    for (int t = PenWidthRules::Free; t <= PenWidthRules::Laser; ++t)
        SetBtnStyle(kindButton(t), m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(keys[t - 1]),
                    t == choice.type ? PopupButtonTable::Pressed : PopupButtonTable::Normal);
    if (choice.kind)
        emit Signal_setDrawKind(QString::fromLatin1(choice.kind));
    // Sent only on choosing the highlighter; the other pens send no false here.
    if (choice.type == PenWidthRules::Trans)
        emit Signal_setTrans(ui->Btn_TransPen->isChecked());

    if (windowMode) {
        // Must be set before the width is shown. Moving the slider runs OptPenWidthChange, which
        // stores the width under m_nPenType while the popup is visible. Going from a free pen of 3
        // to a brush of 7 with the old type still in place would write 7 into the free pen's
        // field.
        m_nPenType = choice.type;
        if (m_settings) {
            m_settings->setToolChoice(&ConfigInfo::winmode_pen_type, choice.type);
            if (int ConfigInfo::*width = PenWidthRules::windowModeWidthField(choice.type))
                setPenWidthBtn_Checked(m_settings->config().*width);
        }
        emit Signal_WindowMode_PenInfo(m_nPenType);
    }
}

// In this and the next slots the first number is counted outside window mode, the second inside
// it.
void Note_PenWidgetNew::OptFreePen()
{
    choose({1003, 102, PenWidthRules::Free, "ekFree"}, false);
}

void Note_PenWidgetNew::OptBrushPen()
{
    choose({1004, 0, PenWidthRules::Brush, "ekBrush"}, false);
}

void Note_PenWidgetNew::OptTrans()
{
    choose({1005, 0, PenWidthRules::Trans, "ekTrans"}, false);
}

void Note_PenWidgetNew::OptFreePenLaser(bool bLaserView)
{
    choose({0, 103, PenWidthRules::Laser, nullptr}, bLaserView);
}

void Note_PenWidgetNew::OptFreePenLaser()
{
    OptFreePenLaser(true);
}

void Note_PenWidgetNew::setPenWidthBtn_Checked(int width)
{
    qDebug() << "Note_PenWidgetNew::setPenWidthBtn_Checked | nBtnNum : " << width;
    // The settings may hold a width the scale does not have (0 in a fresh file):
    // show the nearest one, as the slider would.
    const int n = PenWidthRules::clamp(width);
    const QString url =
        PenWidthRules::picture(FreePenChecked(), BrushPenChecked(), TransPenChecked(), LaserPenChecked(), n);
    qDebug() << "setPenWidthBtn_Checked | url : " << url;
    // Without a picture the mark, the number and the slider all keep their old values.
    if (url.isEmpty())
        return;
    const QSize size = ui->label_WidthMark->size();
    ui->label_WidthMark->setPixmap(iUtil::GetSvgPixmap(url, size, QPoint(0, 0), size));
    ui->label_WidthValue->setText(QString::number(n));
    // A new value comes back here through OptPenWidthChange, which also emits Signal_setPenWidth.
    // The second pass sets the same value, for which the slider emits nothing, so the loop ends.
    ui->horizontalSlider->setValue(n);
}

void Note_PenWidgetNew::storeWindowModeWidth(int width)
{
    if (!m_settings)
        return;
    if (int ConfigInfo::*setting = PenWidthRules::windowModeWidthField(m_nPenType))
        m_settings->setToolChoice(setting, width);
}

void Note_PenWidgetNew::OptPenWidthChange(int value)
{
    setPenWidthBtn_Checked(value);
    emit Signal_setPenWidth(value, m_nInstanceNum);
    const bool windowMode = m_nInstanceNum == kWindowModeInstance;
    // A hidden popup may have its slider moved by code; that is then neither stored nor counted. A
    // visible window-mode popup stores the value, reports the pen and counts 104, others count
    // 1006.
    if (isVisible() && windowMode) {
        qDebug() << "OptPenWidthChange | m_nInstanceNum == 5 | value : " << value;
        storeWindowModeWidth(value);
        emit Signal_WindowMode_PenInfo(m_nPenType);
    }
    if (isVisible())
        emit Signal_FunctionLog_Count(windowMode ? 104 : 1006);
}

void Note_PenWidgetNew::OptPenWidthMinus()
{
    const int value = ui->horizontalSlider->value();
    if (value <= PenWidthRules::kMin)
        return;
    const int v = PenWidthRules::stepDown(value);
    // If the value changes this already runs OptPenWidthChange, so Signal_setPenWidth needs no
    // emit here.
    ui->horizontalSlider->setValue(v);
    setPenWidthBtn_Checked(v);
    // OptPenWidthChange stores only while the popup is visible; this also covers a hidden one.
    if (m_nInstanceNum == kWindowModeInstance) {
        storeWindowModeWidth(v);
        emit Signal_WindowMode_PenInfo(m_nPenType);
    }
}

void Note_PenWidgetNew::OptPenWidthPlus()
{
    const int value = ui->horizontalSlider->value();
    if (value >= PenWidthRules::kMax)
        return;
    const int v = PenWidthRules::stepUp(value);
    ui->horizontalSlider->setValue(v);
    setPenWidthBtn_Checked(v);
    if (m_nInstanceNum == kWindowModeInstance) {
        storeWindowModeWidth(v);
        emit Signal_WindowMode_PenInfo(m_nPenType);
    }
}

void Note_PenWidgetNew::OptPenWidth(int width)
{
    setPenWidthBtn_Checked(width);
    // Emitted here as well because the slider stays silent when it already stands at this width.
    emit Signal_setPenWidth(width, m_nInstanceNum);
}

// Applies m_nPenType by running the slot of its button, so all signals of a real choice go out
// again. An unknown type leaves no pen checked and returns.
void Note_PenWidgetNew::SetPenData(bool bLaserView)
{
    qDebug() << "call Note_PenWidgetNew | SetPenData | " << m_nPenType << m_nFreePenWidth << m_nBrushPenWidth
             << m_nTransPenWidth;
    for (int t = PenWidthRules::Free; t <= PenWidthRules::Laser; ++t)
        kindButton(t)->setChecked(false);
    switch (m_nPenType) {
    case PenWidthRules::Free:
        OptFreePen();
        break;
    case PenWidthRules::Brush:
        OptBrushPen();
        break;
    case PenWidthRules::Trans:
        OptTrans();
        break;
    case PenWidthRules::Laser:
        OptFreePenLaser(bLaserView);
        break;
    default:
        return;
    }
    // Outside window mode choose does not show a width, so it is done here, after the pen is
    // checked.
    if (m_settings)
        if (int ConfigInfo::*setting = PenWidthRules::windowModeWidthField(m_nPenType))
            setPenWidthBtn_Checked(m_settings->config().*setting);
}

// Changes only the checked state: no repaint and no signal. It still matters where the button is
// hidden, as the width picture depends on it.
void Note_PenWidgetNew::setFreePenBtn_Checked(bool checked)
{
    ui->Btn_FreePen->setChecked(checked);
}

bool Note_PenWidgetNew::FreePenChecked() const
{
    return ui->Btn_FreePen->isChecked();
}

bool Note_PenWidgetNew::BrushPenChecked() const
{
    return ui->Btn_BrushPen->isChecked();
}

bool Note_PenWidgetNew::TransPenChecked() const
{
    return ui->Btn_TransPen->isChecked();
}

bool Note_PenWidgetNew::LaserPenChecked() const
{
    return ui->Btn_FreePenLaser->isChecked();
}

int Note_PenWidgetNew::penWidth() const
{
    return ui->horizontalSlider->value();
}

// In window mode the stored type decides, not the checked state: with m_nPenType at Brush only
// Btn_BrushPen keeps its pressed picture under the mouse.
bool Note_PenWidgetNew::keepsPressedImage(const QPushButton* button) const
{
    if (m_nInstanceNum != kWindowModeInstance)
        return button->isChecked();
    for (int t = PenWidthRules::Free; t <= PenWidthRules::Laser; ++t)
        if (kindButton(t) == button)
            return t == m_nPenType;
    return button->isChecked();
}
