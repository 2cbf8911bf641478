/*
 * Lets the user pick a microphone and a bit rate, and switch PC sound on or off. InitWidget lays
 * the controls out from top to bottom, each group placed from the geometry of the one above, and
 * fills the device list silently. After that, user choices leave as signals, while ApplyBitRate,
 * ShowMicDevice and the other setters bring stored state in. PCSound_Check_Set is the exception
 * among these: a real change there is also reported as a signal. Showing and hiding the panel
 * sends Signal_Progress_Mic with true and false.
 */
#include "camera/panels/Note_RecMicSetWidget.h"

#include "camera/panels/RecordSettingsRules.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QUrl>

namespace
{
// Where the help link leads, and the sound settings program the hidden link starts.
const char* const kHelpAddress = "https://help.vistrel.org/microphone";
// An absolute path, so the program is not searched for; the slot checks that it is executable
// before starting it.
const char* const kSoundSettings = "/usr/bin/pavucontrol";
} // namespace

Note_RecMicSetWidget::Note_RecMicSetWidget(QWidget* parent) : RecordPanelBase(parent) {}

void Note_RecMicSetWidget::InitWidget(double dpiRatio, const QStringList& microphones,
                                      const QVector<QString>& config, const QVector<QString>& selRecType,
                                      const QString& fontFamily, int fontSize)
{
    // Refers to the caller's vector and is used just within this method; the panel keeps no copy
    // of the texts.
    auto cfg = [&config](int key) { return config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    // Kept because SetPCSoundCheckEnable rebuilds the check box style later.
    m_family = fontFamily;
    BuildFrame(dpiRatio, fontFamily, fontSize, cfg(407));
    const int w = width();
    const QString rowStyle = iUtil::GetLabelStyle(fontSize - 3, fontFamily, 18 * dpiRatio - 2);
    const QString outline = iUtil::GetOutlineBtnStyle(fontSize - 3, fontFamily);

    QLabel* micLabel = AddLabel(QStringLiteral("label_Mic"),
                                selRecType.value(LanguageTexts::indexOf(LangGroup::SelRecType, 1710)));
    micLabel->setStyleSheet(rowStyle);
    micLabel->setGeometry(0, 0, w - u(18), u(40));
    m_combo = new QComboBox(contents());
    m_combo->setObjectName(QStringLiteral("Combo_MicDevice"));
    m_combo->setStyleSheet(iUtil::GetComboBoxStyleBlue(fontFamily, u(26), fontSize - 3));
    m_combo->setGeometry(u(18), u(40), w - u(36), u(26));
    const QRect combo = m_combo->geometry();

    m_level = new QProgressBar(contents());
    m_level->setObjectName(QStringLiteral("progressBar_Mic"));
    m_level->setValue(0);
    m_level->setStyleSheet(iUtil::GetProgressBarStyle());
    // QRect::bottom() is the last row inside the rectangle, hence the + 1. With u(n) taken as n,
    // the combo covers 40 to 65, so the bar starts at 66 + 30 = 96.
    m_level->setGeometry(combo.x() + u(35), combo.bottom() + 1 + u(30), combo.width() - u(35), u(14));
    m_mic1 = AddLabel(QStringLiteral("label_mic1"));
    // Centres the icon on the bar: a bar covering 96 to 109 has its centre at 102, and 102 - 13 =
    // 89 is the top of the 27 high icon.
    m_mic1->setGeometry(u(18), m_level->geometry().center().y() - u(27) / 2, u(27), u(27));

    const int checkY = m_level->geometry().bottom() + 1 + u(40);
    m_pcSound = new QCheckBox(cfg(429), contents());
    m_pcSound->setObjectName(QStringLiteral("chkbox_pc_sound"));
    m_pcSound->setGeometry(u(18), checkY, u(185), u(40));
    const QString linkStyle =
        QStringLiteral("QLabel {background: transparent;color:rgb(0,0,255);font-weight: "
                       "bold;font: %1pt \"%2\"};")
            .arg(fontSize - 2)
            .arg(fontFamily);
    // The two-argument arg() fills both places in one pass, so a percent sign followed by a digit
    // in the first value is not mistaken for a place to fill.
    m_help = AddLabel(QStringLiteral("label_help"),
                      QStringLiteral("<a href=\"%1\">%2</a>").arg(QLatin1String(kHelpAddress), cfg(430)));
    // The target is just a marker: slot_label_set_linkActivated logs it and starts a fixed
    // program.
    m_set = AddLabel(QStringLiteral("label_set"),
                     QStringLiteral("<a href=\"%1\">%2</a>").arg(QStringLiteral("sound-settings"), cfg(431)));
    for (QLabel* l : {m_help, m_set}) {
        l->setStyleSheet(linkStyle);
        l->setAlignment(Qt::AlignCenter);
        // In Qt's flags 13 is 1 + 4 + 8: text can be selected with the mouse, and links answer to
        // both mouse and keyboard.
        l->setTextInteractionFlags(Qt::TextInteractionFlags(13));
    }
    m_help->setGeometry(w - u(55) - u(18), checkY, u(55), u(40));
    m_set->setGeometry(m_help->x() - u(55), checkY, u(55), u(40));
    m_set->hide();

    m_mixLevel = new QProgressBar(contents());
    m_mixLevel->setObjectName(QStringLiteral("progressBar_MicForMix"));
    m_mixLevel->setValue(0);
    m_mixLevel->setStyleSheet(iUtil::GetProgressBarStyle());
    // Takes its left edge and width from the upper bar so the two line up.
    m_mixLevel->setGeometry(m_level->x(), m_pcSound->geometry().bottom() + 1 + u(20), m_level->width(),
                            u(14));
    m_mic2 = AddLabel(QStringLiteral("label_mic2"));
    m_mic2->setGeometry(u(18), m_mixLevel->geometry().center().y() - u(27) / 2, u(27), u(27));

    // Fixed by the scale and not by the controls above. At dpiRatio 1, with u(n) taken as n, it is
    // 236: the caption starts at 276, the buttons at 316 and the Initialize button at 380, clear
    // of the mix bar, which ends at 224.
    const int rowY = u(56) + int(dpiRatio * 180);
    QLabel* bitLabel = AddLabel(QStringLiteral("label_BitRate"), cfg(401));
    bitLabel->setStyleSheet(rowStyle);
    bitLabel->setGeometry(0, rowY + u(40), w - u(18), u(40));
    // The index k is also the one sent by Signal_SetMicBitRate and must match the order of
    // rateSlots. Buttons are 40 wide at a step of 52, which leaves 12 between them.
    for (int k = 0; k < 5; ++k) {
        QPushButton* b = AddButton(QStringLiteral("Btn_Bit%1").arg(RecordSettingsRules::bitRateText(k)),
                                   RecordSettingsRules::bitRateText(k));
        b->setStyleSheet(outline);
        b->setGeometry(u(18) + u(52) * k, rowY + u(80), u(40), u(40));
        m_bitRates.append(b);
    }
    // The quality choice is not offered here.
    QLabel* qualityLabel = AddLabel(QStringLiteral("label_AudioQuality"), cfg(400));
    qualityLabel->hide();
    // Hidden, but still needed: ApplyAudioQuality marks one of them.
    AddQualityButtons(config);
    for (QPushButton* b : qAsConst(m_qualities))
        b->hide();
    m_init = AddButton(QStringLiteral("Btn_Initialize"), cfg(422), false);
    m_init->setStyleSheet(outline);
    m_init->setGeometry(u(18), rowY + u(80) + u(64), w - u(36), u(46));
    SetLastControl(m_init);
    LayOut();

    // Needs the check box and the icon label to exist, and the label to have its size, because the
    // picture is drawn to fit it.
    SetPCSoundCheckEnable(false);
    SetMic2Image(false);

    using W = Note_RecMicSetWidget;
    connect(m_combo, qOverload<int>(&QComboBox::currentIndexChanged), this, &W::OptMicDevice);
    connect(m_help, &QLabel::linkActivated, this, &W::slot_label_linkActivated);
    connect(m_set, &QLabel::linkActivated, this, &W::slot_label_set_linkActivated);
    void (W::*rateSlots[])() = {&W::OptBitRate96, &W::OptBitRate128, &W::OptBitRate192, &W::OptBitRate256,
                                &W::OptBitRate320};
    for (int i = 0; i < 5; ++i)
        connect(m_bitRates[i], &QPushButton::clicked, this, rateSlots[i]);
    connect(m_close, &QPushButton::clicked, this, &W::BtnMenuClose);
    connect(m_init, &QPushButton::clicked, this, &W::BtnInitialize);
    connect(m_pcSound, &QCheckBox::stateChanged, this, &W::slot_stateChanged);

    // The first entry means no microphone.
    const QSignalBlocker quiet(m_combo);
    // Signals stay blocked until the method returns. Otherwise this first item would become
    // current and report a device choice the user never made.
    m_combo->addItem(cfg(428));
    for (const QString& name : microphones)
        m_combo->addItem(name);
}

void Note_RecMicSetWidget::ApplyAudioQuality(int index)
{
    RadioButtons::apply(m_qualities, index);
}

void Note_RecMicSetWidget::ApplyBitRate(int index)
{
    RadioButtons::apply(m_bitRates, index);
}

// The signal goes out only if RadioButtons::click returns true.
void Note_RecMicSetWidget::BitRateClicked(int index)
{
    if (RadioButtons::click(m_bitRates, m_bitRates[index]))
        emit Signal_SetMicBitRate(index);
}

// Sends the visible text, so choosing the first entry sends its translated caption and not an
// empty name.
void Note_RecMicSetWidget::OptMicDevice()
{
    emit Signal_SetMicDevice(m_combo->currentText());
}

void Note_RecMicSetWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_RecMicSetWidget::BtnInitialize()
{
    emit Signal_InitRecMic();
}

// setChecked fires stateChanged when the state really changes, so the icon is redrawn and
// Signal_PCSound is sent, just as for a click. Setting the state it already has does nothing.
void Note_RecMicSetWidget::PCSound_Check_Set(bool flag)
{
    qDebug() << "call PCSound_Check_Set | flag : " << flag;
    m_pcSound->setChecked(flag);
}

void Note_RecMicSetWidget::slot_stateChanged(int state)
{
    qDebug() << "call slot_stateChanged | state : " << state;
    SetMic2Image(state == Qt::Checked);
    emit Signal_PCSound(state == Qt::Checked);
}

// The pixmap is made for the label's current size, so it has to be drawn again if that size
// changes.
void Note_RecMicSetWidget::SetMic2Image(bool active)
{
    qDebug() << "call SetMic2Image | is_activie : " << active;
    m_mic2->setStyleSheet(QStringLiteral("QLabel {background: transparent;}"));
    const QSize size = m_mic2->size();
    m_mic2->setPixmap(
        iUtil::GetSvgPixmap(active ? QStringLiteral(":/Etc/Mic2") : QStringLiteral(":/Etc/Mic2_Disable"),
                            size, QPoint(0, 0), size));
    m_mic2->show();
}

// Replaces the whole style, since text colour and indicator pictures both differ. The disabled
// style uses one picture for ticked and unticked alike; the check state itself is not touched.
void Note_RecMicSetWidget::SetPCSoundCheckEnable(bool enable)
{
    m_pcSound->setEnabled(enable);
    const QString on = QStringLiteral(
        "QCheckBox {background: transparent;color:rgb(0,0,0);font-weight: bold;font: %1pt \"%2\"}"
        "QCheckBox::indicator {width:24px;height: 24px;}QCheckBox::indicator:checked { image: "
        "url(:/Etc/notelist_check);}QCheckBox::indicator:unchecked { image: url(:/Etc/notelist_uncheck);}");
    const QString off = QStringLiteral(
        "QCheckBox {background: transparent;color:rgb(170,170,170);font-weight: bold;font: %1pt \"%2\"}"
        "QCheckBox::indicator {width:24px;height: 24px;}QCheckBox::indicator:checked { image: "
        "url(:/Etc/notelist_check_disable);}QCheckBox::indicator:unchecked { image: "
        "url(:/Etc/notelist_check_disable);}");
    m_pcSound->setStyleSheet((enable ? on : off).arg(m_f - 2).arg(m_family));
}

// QProgressBar ignores a value outside its range, which is 0 to 100 by default.
void Note_RecMicSetWidget::SetPCSoundLevel(int value)
{
    m_mixLevel->setValue(value);
}

void Note_RecMicSetWidget::ShowMicDevice(const QString& name)
{
    const QSignalBlocker quiet(m_combo);
    // findText looks for an exact match and returns -1 when there is none, which qMax turns into
    // entry 0. In a list of none, A and B, the name B gives 2 and C gives 0.
    m_combo->setCurrentIndex(qMax(0, m_combo->findText(name)));
}

void Note_RecMicSetWidget::slot_label_linkActivated(QString link)
{
    // Links that answer to the keyboard let the label take focus, so it is given up again here.
    m_help->clearFocus();
    QDesktopServices::openUrl(QUrl(link));
    qDebug() << "call slot_label_linkActivated | link opening... => " << link;
}

void Note_RecMicSetWidget::slot_label_set_linkActivated(QString link)
{
    m_set->clearFocus();
    qDebug() << "call slot_label_set_linkActivated | link : " << link;
    const QString program = QString::fromLatin1(kSoundSettings);
    // The start is skipped when the file is missing or not executable. A detached program keeps
    // running after this one ends, and a failure shows up in the log alone.
    const bool res = QFileInfo(program).isExecutable() && QProcess::startDetached(program, {});
    qDebug() << "QProcess::startDetached | res : " << res;
}

void Note_RecMicSetWidget::showEvent(QShowEvent* event)
{
    qDebug() << "Note_RecMicSetWidget ShowEvent";
    RecordPanelBase::showEvent(event);
    // Tells the listener to begin sending levels; hideEvent sends the matching false.
    emit Signal_Progress_Mic(true);
}

void Note_RecMicSetWidget::hideEvent(QHideEvent* event)
{
    // Despite the logged text this runs whenever the panel is hidden, not just on closing.
    qDebug() << "Note_RecMicSetWidget CloseEvent";
    RecordPanelBase::hideEvent(event);
    emit Signal_Progress_Mic(false);
}
