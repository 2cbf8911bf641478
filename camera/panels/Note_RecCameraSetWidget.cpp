/*
 * Lets the user pick a camera and a picture size and derives the frame rate from the two. The
 * combo index doubles as the index into m_caps, so device names and capabilities must be passed in
 * the same order. A new device goes through OptCameraDevice to SetCameraOption, which limits the
 * sizes, and a size click goes through SizeClicked; both end in DeriveRate, which picks and
 * reports a rate. InitWidget must come before these calls, since they use the size and rate
 * buttons unchecked.
 */
#include "camera/panels/Note_RecCameraSetWidget.h"

#include "camera/panels/RecordSettingsRules.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace R = RecordSettingsRules;

Note_RecCameraSetWidget::Note_RecCameraSetWidget(QWidget* parent) : RecordPanelBase(parent) {}

void Note_RecCameraSetWidget::InitWidget(double dpiRatio, const QStringList& cameras,
                                         const QVector<CamDeviceInfo>& caps, const QVector<QString>& config,
                                         const QVector<QString>& selRecType, const QString& fontFamily,
                                         int fontSize)
{
    // Stored before the combo is filled, because adding the first camera already runs
    // SetCameraOption, which reads it.
    m_caps = caps;
    m_config = config;
    auto cfg = [this](int key) { return m_config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    BuildFrame(dpiRatio, fontFamily, fontSize, cfg(406));
    const int w = width();
    const QString rowStyle = iUtil::GetLabelStyle(fontSize - 3, fontFamily, 18 * dpiRatio - 2);
    const QString outline = iUtil::GetOutlineBtnStyle(fontSize - 3, fontFamily);

    QLabel* camLabel = AddLabel(QStringLiteral("label_Camera"),
                                selRecType.value(LanguageTexts::indexOf(LangGroup::SelRecType, 1707)));
    camLabel->setStyleSheet(rowStyle);
    camLabel->setGeometry(0, 0, w - u(18), u(40));
    m_combo = new QComboBox(contents());
    m_combo->setObjectName(QStringLiteral("Combo_CameraDevice"));
    m_combo->setStyleSheet(iUtil::GetComboBoxStyleBlue(fontFamily, u(26), fontSize - 3));
    m_combo->setGeometry(u(18), u(40), w - u(36), u(26));

    QLabel* ratioLabel = AddLabel(QStringLiteral("label_ratio"), cfg(396));
    ratioLabel->setStyleSheet(rowStyle);
    ratioLabel->setGeometry(0, u(76), w - u(18), u(40));
    // The order is shared with R::sizeName, the sizeSlots array below and the index sent by
    // Signal_SetCameraRatio.
    const char* const sizeNames[] = {"Btn_CIF", "Btn_QVGA", "Btn_240P", "Btn_360P",
                                     "Btn_VGA", "Btn_480P", "Btn_720P", "Btn_1080P"};
    const int side = u(64), gap = u(18), top = u(116);
    for (int i = 0; i < R::kSizeCount; ++i) {
        QPushButton* b = AddButton(QLatin1String(sizeNames[i]), R::sizeName(i));
        b->setStyleSheet(outline);
        // Four buttons to a row. With u(n) taken as n, index 5 lands in column 1 of row 1: x = 18
        // + 82 = 100 and y = 116 + 82 = 198.
        b->setGeometry(gap + (i % 4) * (side + gap), top + (i / 4) * (side + gap), side, side);
        m_sizes.append(b);
    }
    // Quality and frame-rate rows are built and hidden: the panel drives the
    // frame rate itself from the camera's range.
    QLabel* qualityLabel = AddLabel(QStringLiteral("label_VideoQuality"), cfg(398));
    QLabel* rateLabel = AddLabel(QStringLiteral("label_FrameRate"), cfg(399));
    qualityLabel->hide();
    rateLabel->hide();
    AddQualityButtons(m_config);
    // Though hidden, these buttons hold the chosen rate: SetFramerateBtnEnable_notMac enables and
    // checks them.
    AddRateButtons();
    for (QPushButton* b : m_qualities + m_rates)
        b->hide();
    m_init = AddButton(QStringLiteral("Btn_Initialize"), cfg(422), false);
    m_init->setStyleSheet(outline);
    m_init->setGeometry(u(18), top + 2 * side + gap + u(30), w - u(36), u(46));
    SetLastControl(m_init);
    LayOut();

    using W = Note_RecCameraSetWidget;
    // Connected before the combo is filled, so that the first added item, which becomes current,
    // sets up the size buttons through OptCameraDevice.
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &W::OptCameraDevice);
    void (W::*sizeSlots[])() = {&W::OptCIF, &W::OptQVGA, &W::Opt240P, &W::Opt360P,
                                &W::OptVGA, &W::Opt480P, &W::Opt720P, &W::Opt1080P};
    for (int i = 0; i < R::kSizeCount; ++i)
        connect(m_sizes[i], &QPushButton::clicked, this, sizeSlots[i]);
    connect(m_init, &QPushButton::clicked, this, &W::BtnInitialize);
    connect(m_close, &QPushButton::clicked, this, &W::BtnMenuClose);

    // Filling the combo chooses the first camera before the main window listens.
    for (const QString& name : cameras)
        m_combo->addItem(name);
    // With no camera the index never changes and OptCameraDevice does not run, so the sizes are
    // disabled here.
    if (m_combo->count() == 0)
        for (QPushButton* b : m_sizes)
            b->setEnabled(false);
}

// The result points into m_caps and is null when no camera is selected or the list has no entry
// for it.
const CamDeviceInfo* Note_RecCameraSetWidget::CurrentCaps() const
{
    const int idx = m_combo ? m_combo->currentIndex() : -1;
    return idx >= 0 && idx < m_caps.size() ? &m_caps[idx] : nullptr;
}

void Note_RecCameraSetWidget::ApplyRatio(int index)
{
    RadioButtons::apply(m_sizes, index);
}

// Searches from the largest size down. It returns 0 both when the first size is checked and when
// none is, so it cannot show that nothing is chosen.
int Note_RecCameraSetWidget::GetCheckedRatio() const
{
    for (int i = m_sizes.size() - 1; i >= 0; --i)
        if (m_sizes[i]->isChecked())
            return i;
    return 0;
}

int Note_RecCameraSetWidget::GetCurrentDeviceIndex() const
{
    return m_combo && m_combo->count() > 0 ? m_combo->currentIndex() : -1;
}

// Listeners get the stop first, then any size and rate signals from SetCameraOption, and the
// device name last. A negative index means no camera is selected, and the sizes are cleared and
// disabled.
void Note_RecCameraSetWidget::OptCameraDevice(int idx)
{
    qDebug() << "call Note_RecCameraSetWidget::OptCameraDevice | idx : " << idx;
    emit Signal_AllCameraStop();
    if (idx >= 0) {
        SetCameraOption(idx);
        emit Signal_SetCameraDevice(m_combo->currentText());
        return;
    }
    for (QPushButton* b : m_sizes) {
        b->setChecked(false);
        b->setEnabled(false);
    }
}

void Note_RecCameraSetWidget::SetCameraOption(int idx)
{
    const CamDeviceInfo* caps = idx >= 0 && idx < m_caps.size() ? &m_caps[idx] : nullptr;
    qDebug() << "SetCameraOption" << idx << (caps && caps->supported[7]) << m_sizes[7]->isChecked();
    const R::SizeChoice choice = R::chooseSize(caps, RadioButtons::checked(m_sizes));
    for (int i = 0; i < R::kSizeCount; ++i)
        m_sizes[i]->setEnabled(choice.enabled[i]);
    // The rules may return several sizes or none; each is checked and reported in turn, and the
    // last one stays checked for the rate below.
    for (int ratio : choice.ratioSignals) {
        RadioButtons::apply(m_sizes, ratio);
        emit Signal_SetCameraRatio(ratio);
    }
    // Done before the early return, so that without a checked size no rate is left enabled from
    // the previous camera.
    for (QPushButton* b : m_rates)
        b->setEnabled(false);
    const int size = RadioButtons::checked(m_sizes);
    if (size < 0)
        return;
    DeriveRate(caps, size);
}

// The conversion to int cuts the fraction off: a range of 7.5 to 29.97 is passed on as 7 and 29.
// Without capabilities both limits are 0.
void Note_RecCameraSetWidget::DeriveRate(const CamDeviceInfo* caps, int size)
{
    // The camera's rates are fractional; the buttons take whole ones.
    SetFramerateBtnEnable_notMac(caps ? int(caps->frameRate[size][0]) : 0,
                                 caps ? int(caps->frameRate[size][1]) : 0);
}

void Note_RecCameraSetWidget::SetFramerateBtnEnable_notMac(int minFps, int maxFps)
{
    qDebug() << "SetFramerateBtnEnable_notMac | " << minFps << maxFps;
    const R::RateChoice choice = R::chooseRate(minFps, maxFps);
    for (int i = 0; i < R::kRateCount; ++i)
        m_rates[i]->setEnabled(choice.enabled[i]);
    // A negative choice leaves the checked rate as it was and sends nothing.
    if (choice.selected < 0)
        return;
    RadioButtons::apply(m_rates, choice.selected);
    emit Signal_SetCameraFrameRate(choice.selected);
}

void Note_RecCameraSetWidget::Show1080PNote()
{
    QMessageBox::information(this, QStringLiteral("Infomation"),
                             m_config.value(LanguageTexts::indexOf(LangGroup::Config, 426)));
}

// The note blocks until it is closed, so the size signal follows it. The signal depends on what
// RadioButtons::click returns, but the rate is derived again either way, from the clicked index.
void Note_RecCameraSetWidget::SizeClicked(int index)
{
    if (index == 7 && isVisible())
        Show1080PNote();
    if (RadioButtons::click(m_sizes, m_sizes[index]))
        emit Signal_SetCameraRatio(index);
    DeriveRate(CurrentCaps(), index);
}

// Resets nothing here; it just passes the request on.
void Note_RecCameraSetWidget::BtnInitialize()
{
    emit Signal_InitRecCam();
}

void Note_RecCameraSetWidget::BtnMenuClose()
{
    emit Signal_Menu();
}
