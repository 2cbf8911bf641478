/*
 * Fills the recording frame of RecordPanelBase with the screen panel's controls and turns user
 * input into signals. The constructor only builds the empty frame; InitWidget creates the
 * controls, so the slots that touch the preview or watermark row need it to have run. Clicks on
 * quality and rate buttons go through the base class and come back through its two virtual hooks,
 * while the remaining buttons and switches are connected here. The preview row is also switched on
 * and off by camera capability, first at the end of InitWidget and later through Slot_ExistCamera.
 */
#include "camera/panels/Note_RecScreenSetWidget.h"

#include "camera/panels/RecordSettingsRules.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "toolbar/controls/Switch.h"

#include <QLabel>
#include <QPushButton>

namespace R = RecordSettingsRules;

Note_RecScreenSetWidget::Note_RecScreenSetWidget(QWidget* parent) : RecordPanelBase(parent) {}

void Note_RecScreenSetWidget::InitWidget(double dpiRatio, const QVector<QString>& config,
                                         const QVector<QString>* menu, const QString& fontFamily,
                                         int fontSize, const QStringList& cameras,
                                         const QVector<CamDeviceInfo>& caps)
{
    m_config = config;
    m_cameras = cameras;
    m_caps = caps;
    // QVector::value returns an empty string for a position outside the list, so a short text list
    // gives blank captions instead of a bad read.
    auto cfg = [this](int key) { return m_config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    // Has to come before the first u() call: it stores the ratio that u() multiplies by.
    BuildFrame(dpiRatio, fontFamily, fontSize, cfg(408));
    m_title->setWordWrap(true);
    m_on = cfg(409);
    m_off = cfg(410);
    const int w = width();
    const QString rowStyle = iUtil::GetLabelStyle(fontSize - 3, fontFamily, 18 * dpiRatio - 2);
    const QString outline = iUtil::GetOutlineBtnStyle(fontSize - 3, fontFamily);

    QLabel* qualityLabel = AddLabel(QStringLiteral("label_VideoQuality"), cfg(398));
    qualityLabel->setStyleSheet(rowStyle);
    qualityLabel->setGeometry(0, 0, w - u(18), u(40));
    // Left to right: low, middle, high; the index stays 0 high, 1 middle, 2 low.
    AddQualityButtons(m_config);
    for (int i = 0; i < 3; ++i) {
        m_qualities[i]->setStyleSheet(outline);
        // At ratio 1 the step is 82, which puts low (2) at x 18, middle (1) at 100 and high (0) at
        // 182.
        m_qualities[i]->setGeometry(u(18) + (2 - i) * (u(64) + u(18)), u(40), u(64), u(64));
    }
    QLabel* rateLabel = AddLabel(QStringLiteral("label_FrameRate"), cfg(399));
    rateLabel->setStyleSheet(rowStyle);
    rateLabel->setGeometry(0, u(114), w - u(18), u(40));
    AddRateButtons();
    // Relies on AddRateButtons having appended exactly kRateCount buttons. At ratio 1 they start
    // at x 18, 70, 122 and so on up to 278, with 12 pixels between them.
    for (int i = 0; i < R::kRateCount; ++i) {
        m_rates[i]->setStyleSheet(outline);
        m_rates[i]->setGeometry(u(18) + i * u(52), u(154), u(40), u(40));
    }
    m_init = AddButton(QStringLiteral("Btn_Initialize"), cfg(422), false);
    m_init->setStyleSheet(outline);
    m_init->setGeometry(u(18), u(224), w - u(36), u(46));
    // LayOut reads this button's geometry to size the contents, so it must be placed and
    // registered before LayOut runs. At ratio 1 it ends at y 270.
    SetLastControl(m_init);

    // Twins of the hub's rows, built hidden and left unconnected.
    m_previewTitle = AddLabel(QStringLiteral("label_Preview"), cfg(413));
    m_previewValue = AddLabel(QStringLiteral("label_PreviewData"), m_off);
    QLabel* watermarkTitle =
        AddLabel(QStringLiteral("label_Watermark"),
                 menu ? menu->value(LanguageTexts::indexOf(LangGroup::Menu, 831)) : QString());
    m_watermarkValue = AddLabel(QStringLiteral("label_WatermarkData"));
    m_preview = new Switch(contents());
    m_watermark = new Switch(contents());
    // Hidden explicitly, because Qt would otherwise show these children together with the panel.
    for (QWidget* hidden : {static_cast<QWidget*>(m_previewTitle), static_cast<QWidget*>(m_previewValue),
                            static_cast<QWidget*>(watermarkTitle), static_cast<QWidget*>(m_watermarkValue),
                            static_cast<QWidget*>(m_preview), static_cast<QWidget*>(m_watermark)})
        hidden->hide();
    LayOut();

    using W = Note_RecScreenSetWidget;
    connect(m_init, &QPushButton::clicked, this, &W::BtnInitialize);
    connect(m_close, &QPushButton::clicked, this, &W::BtnMenuClose);
    connect(m_preview, &Switch::clicked, this, &W::OptCheckPreviewRecScreen);
    connect(m_watermark, &Switch::clicked, this, &W::OptCheckWatermarkRecScreen);
    // Comes last because it uses the preview row built above. When no camera supports a size it
    // emits the preview-off signal from inside InitWidget, so a receiver has to be connected
    // before InitWidget to get it.
    Slot_ExistCamera(R::hasCameraCapability(m_caps));
}

void Note_RecScreenSetWidget::BtnInitialize()
{
    emit Signal_InitRecScreen();
}

void Note_RecScreenSetWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_RecScreenSetWidget::OptCheckPreviewRecScreen(bool bCheck)
{
    m_previewValue->setText(bCheck ? m_on : m_off);
    emit Signal_CheckPreviewRecScreen(bCheck);
}

void Note_RecScreenSetWidget::OptCheckWatermarkRecScreen(bool bCheck)
{
    m_watermarkValue->setText(bCheck ? m_on : m_off);
    emit Signal_CheckWatermarkRecScreen(bCheck);
}

void Note_RecScreenSetWidget::SetPreviewRowEnabled(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(m_previewTitle), static_cast<QWidget*>(m_previewValue),
                       static_cast<QWidget*>(m_preview)})
        w->setEnabled(on);
}

// False until InitWidget has made the switch. Enabled and visible are separate in Qt, so the
// answer holds even though the row is hidden.
bool Note_RecScreenSetWidget::previewRowEnabled() const
{
    return m_preview && m_preview->isEnabled();
}

// Losing the camera emits the preview-off signal on each call, even if the row was already
// disabled. Getting a camera back only enables the row; it does not turn the preview on again.
void Note_RecScreenSetWidget::Slot_ExistCamera(bool exist)
{
    SetPreviewRowEnabled(exist);
    if (!exist)
        emit Signal_CheckPreviewRecScreen(false);
}
