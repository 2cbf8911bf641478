// Loading the settings record into the controls, the defaults of each page
// group and the reset buttons.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "settings/SettingsController.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QCheckBox>
#include <QDebug>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QStandardPaths>

#include <iterator>

namespace
{
QString desktopFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}
} // namespace

void EnvSetDlg::SetSwitch(Switch* sw, bool value)
{
    if (!sw)
        return;
    sw->setChecked(value);
    sw->initState(value);
    emit sw->clicked(value);
}

bool EnvSetDlg::SwitchChanged(SwitchRow row, bool on)
{
    struct Row {
        Switch* EnvSetDlg::*sw;
        QLabel* Ui::EnvSetDlg::*state;
        bool ConfigInfo::*field; // null: shown only
        // the setter of the field's aspect
        void (SettingsController::*set)(bool ConfigInfo::*, const bool&);
    };
    using S = SettingsController;
    static constexpr auto capture = &S::setCaptureOption<bool>;
    static constexpr auto record = &S::setRecordOption<bool>;
    static constexpr auto board = &S::setBoardOption<bool>;
    static const Row rows[] = {
        {&EnvSetDlg::m_switch_pcsound_rec, &Ui::EnvSetDlg::m_rec_device_lbl2_sub1, &ConfigInfo::rec_pcsound, capture},
        {&EnvSetDlg::m_switch_input_filename_before_rec, &Ui::EnvSetDlg::m_rec_option_filename_lbl1_sub1,
         &ConfigInfo::Name, record},
        {&EnvSetDlg::m_switch_watermark, &Ui::EnvSetDlg::m_rec_option_watermark_lbl1_sub1,
         &ConfigInfo::use_watermark_recScreen, record},
        {&EnvSetDlg::m_switch_cursor, &Ui::EnvSetDlg::m_rec_option_cursor_lbl1_sub1,
         &ConfigInfo::use_cursorhighlight, record},
        {&EnvSetDlg::m_switch_pressure, &Ui::EnvSetDlg::m_base_common_pressure_lbl_sub1,
         &ConfigInfo::UsePressure, board},
        {&EnvSetDlg::m_switch_delete_confirm, &Ui::EnvSetDlg::m_base_common_delete_confirm_lbl_sub1,
         &ConfigInfo::erase, board},
        {&EnvSetDlg::m_switch_cursor_view, &Ui::EnvSetDlg::m_base_common_cursor_view_lbl_sub1, nullptr, nullptr},
        {&EnvSetDlg::m_switch_auto_pen_thick, &Ui::EnvSetDlg::m_base_pansor_lbl3_sub1,
         &ConfigInfo::ZoomPenThickFix, board},
        {&EnvSetDlg::m_switch_dclick_toolbar, &Ui::EnvSetDlg::m_base_pansor_lbl4_sub1,
         &ConfigInfo::floating_move, board},
        {&EnvSetDlg::m_switch_auto_total_remover, &Ui::EnvSetDlg::m_base_windowmode_lbl1_sub1,
         &ConfigInfo::AutoAllClear, board},
    };
    static_assert(std::size(rows) == std::size_t(SwitchRow::AutoTotalRemover) + 1, "a row per switch");
    const Row& r = rows[int(row)];
    qDebug() << "switch row" << int(row) << "| on :" << on;
    if (!(this->*r.sw))
        return false;
    (ui->*r.state)->setText(env(on ? 9021 : 9022));
    if (r.field)
        (m_settings->*r.set)(r.field, on);
    return true;
}

void EnvSetDlg::ResetControl()
{
    const QScopedValueRollback<bool> filling(m_is_filling, true);
    const ConfigInfo& c = *m_config_info;
    qDebug() << "call ResetControl()";
    qDebug() << "ResetControl() | m_config_info->rec_micdevice : " << c.rec_micdevice;
    qDebug() << "ResetControl() | m_config_info->rec_camdevice : " << c.rec_camdevice;

    // 2. Microphone.
    QComboBox* mic = ui->m_rec_device_mic_cbx;
    if (c.rec_micdevice == cfg(428)) {
        mic->setCurrentIndex(0);
    } else {
        const int i = mic->findText(c.rec_micdevice, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (i >= 0)
            mic->setCurrentIndex(i);
    }
    // 3. Bit rate.
    if (ui->m_rec_device_bitrate_cbx->count() > 0 && c.AudioBitRate >= 0 && c.AudioBitRate <= 4)
        ui->m_rec_device_bitrate_cbx->setCurrentIndex(c.AudioBitRate);
    // 4.
    SetSwitch(m_switch_pcsound_rec, c.rec_pcsound);
    // 5. Camera.
    QString camName;
    QComboBox* cam = ui->m_rec_device_camera_cbx;
    if (cam->count() > 0) {
        if (!c.rec_camdevice.isEmpty()) {
            bool found = false;
            for (int i = 0; i < cam->count(); ++i) {
                camName = cam->itemText(i);
                qDebug() << QStringLiteral("=> ResetControl | cam idx[%1] name : %2").arg(i).arg(camName);
                if (camName == c.rec_camdevice) {
                    cam->setCurrentIndex(i);
                    found = true;
                    break;
                }
            }
            if (!found)
                camName = cam->currentText();
        } else {
            cam->setCurrentIndex(0);
            camName = cam->itemText(0);
        }
    }
    qDebug() << "ResetControl | curr_cam_name : " << camName;
    if (!camName.isEmpty()) {
        GetCameraSupportResolutions(camName);
        SetIndex_CamreaResolution_cbx(c.rec_videoratio);
    }
    // 6. Shape.
    if (ui->m_rec_device_camera_shape_cbx->count() > 0 && c.rec_preview_shape >= 1 &&
        c.rec_preview_shape <= 6) {
        ui->m_rec_device_camera_shape_cbx->setCurrentIndex(c.rec_preview_shape - 1);
        m_camera_shape = c.rec_preview_shape;
        ChangeStyle_CameraShape();
    }
    // 7, 8. Format and quality.
    if (ui->m_rec_option_ext_cbx->count() > 0)
        ui->m_rec_option_ext_cbx->setCurrentIndex(c.RecExtesion);
    if (ui->m_rec_option_quality_cbx->count() > 0) {
        const int q = envrules::qualityIndexFor(c.VideoQuality);
        if (q >= 0)
            ui->m_rec_option_quality_cbx->setCurrentIndex(q);
    }
    // 9..11.
    ui->m_rec_option_save_path_lbl1_sub1->setText(c.Path);
    SetSwitch(m_switch_input_filename_before_rec, c.Name);
    if (m_switch_watermark)
        SetSwitch(m_switch_watermark, c.use_watermark_recScreen);
    // 12. Cursor highlight.
    QColor rgb;
    if (envrules::parseRgb(c.cursor_highlight_color, &rgb)) {
        m_highlight_button_color = QColor(rgb.red(), rgb.green(), rgb.blue(), 255);
        m_highlight_sample_color = QColor(rgb.red(), rgb.green(), rgb.blue(), c.cursor_highlight_color_tran);
        ui->m_rec_option_cursor_slider1->setValue(c.cursor_highlight_slider1);
        ui->m_rec_option_cursor_slider2->setValue(c.cursor_highlight_slider2);
        ui->m_rec_option_color_btn->setStyleSheet(GetStyle_ColorButton(ui->m_rec_option_color_btn, true));
        ui->m_rec_option_color_chk_btn->setChecked(c.cursor_highlight_pen_check);
        SetPenColorCheckIcon(ui->m_rec_option_color_chk_btn, true);
        if (c.cursor_highlight_pen_check) {
            m_highlight_button_color = m_highlight_pen_color;
            m_highlight_sample_color =
                QColor(m_highlight_button_color.red(), m_highlight_button_color.green(),
                       m_highlight_button_color.blue(), c.cursor_highlight_color_tran);
        }
        if (m_effect_label) {
            m_effect_label->m_radius = int(c.cursor_highlight_size * m_dpi_ratio * 0.5);
            m_effect_label->m_color = m_highlight_sample_color;
            m_effect_label->update();
        }
    }
    // 13, 14.
    SetSwitch(m_switch_cursor, c.use_cursorhighlight);
    SetSwitch(m_switch_auto_pen_swap, c.winmode_auto_pen_swap);
    // 15, 16. Automatic stop.
    if (ui->m_rec_option_rec_autoexit_after_cbx->count() > 0)
        ui->m_rec_option_rec_autoexit_after_cbx->setCurrentIndex(c.ASNextAction);
    if (ui->m_rec_option_rec_autoexit_hour_cbx->count() > 0)
        ui->m_rec_option_rec_autoexit_hour_cbx->setCurrentIndex(c.ASHour);
    if (ui->m_rec_option_rec_autoexit_min_cbx->count() > 0)
        ui->m_rec_option_rec_autoexit_min_cbx->setCurrentIndex(c.ASMinute);
    if (ui->m_rec_option_rec_autoexit_sec_cbx->count() > 0)
        ui->m_rec_option_rec_autoexit_sec_cbx->setCurrentIndex(c.ASSecond);
    if (m_switch_autoexit) {
        SetSwitch(m_switch_autoexit, c.AutoStop != 0);
        Set_RecAutoExit_Control(c.AutoStop != 0);
    }
    // 17. Pen tip.
    if (c.PentipType >= 0 && c.PentipType <= 4) {
        qDebug() << QStringLiteral("call slot_btn_penpoint%1").arg(c.PentipType + 1);
        m_pentip_index = c.PentipType;
        Set_PenPointStyle();
        emit sig_PentipType(c.PentipType);
    }
    // 18..20.
    SetSwitch(m_switch_pressure, c.UsePressure);
    SetSwitch(m_switch_delete_confirm, c.erase);
    SetSwitch(m_switch_cursor_view, c.cursor);
    if (c.useenv == 1)
        ui->m_base_common_userenv_cbx->setCurrentIndex(0);
    else if (c.useenv == 2)
        ui->m_base_common_userenv_cbx->setCurrentIndex(1);
    SetSwitch(m_switch_auto_total_remover, c.AutoAllClear);
    // 21..25.
    ui->m_base_windowmode_laser_showtime_cbx->setCurrentIndex(c.winmode_laserpen_showtime - 2);
    const int page = envrules::basePageIndexFor(c.BasePage);
    if (page >= 0)
        ui->m_base_pansor_page_cbx->setCurrentIndex(page);
    if (c.menu_location >= 1 && c.menu_location <= 6)
        ui->m_base_pansor_toolbar_cbx->setCurrentIndex(c.menu_location - 1);
    SetSwitch(m_switch_auto_pen_thick, c.ZoomPenThickFix);
    SetSwitch(m_switch_dclick_toolbar, c.floating_move);
    if (c.ProjectOpen == 0 || c.ProjectOpen == 1)
        ui->m_base_pansor_project_cbx->setCurrentIndex(c.ProjectOpen);
    // 26, 27. Shortcut rows.
    for (int n = 1; n <= envrules::kShortcutRows; ++n) {
        const bool use = c.ShortKeyUse(n);
        if (auto* chb = findChild<QCheckBox*>(QStringLiteral("m_info_shortcut_chb%1").arg(n)))
            chb->setChecked(use);
        if (auto* edit = findChild<QLineEdit*>(QStringLiteral("m_info_shortcut_lineEdit%1").arg(n)))
            edit->setReadOnly(!use);
        if (auto* btn = findChild<QPushButton*>(QStringLiteral("m_info_shortcut_btn_default%1").arg(n)))
            btn->setEnabled(use);
    }
    for (int n = 1; n <= envrules::kShortcutRows; ++n) {
        const QString& value = c.ShortKeyValue(n);
        if (!value.isEmpty())
            if (auto* edit = findChild<QLineEdit*>(QStringLiteral("m_info_shortcut_lineEdit%1").arg(n)))
                edit->setText(value);
    }
}

bool EnvSetDlg::AskReset(int pageCaption)
{
    const QString question = pageCaption ? env(9221).arg(env(pageCaption)) : env(9131);
    QMessageBox box(QMessageBox::NoIcon, cfg(422), question, QMessageBox::Yes | QMessageBox::No, this);
    box.button(QMessageBox::Yes)->setText(env(9132));
    box.button(QMessageBox::No)->setText(env(9133));
    box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    return box.exec() == QMessageBox::Yes;
}

void EnvSetDlg::InitRecDevice()
{
    qDebug() << "call InitRecDevice()";
    QComboBox* rate = ui->m_rec_device_bitrate_cbx;
    for (int i = 0; i < rate->count(); ++i)
        if (rate->itemText(i).contains(QLatin1String("192"))) {
            rate->setCurrentIndex(i);
            break;
        }
    SetSwitch(m_switch_pcsound_rec, false);
    QComboBox* res = ui->m_rec_device_resoluton_cbx;
    for (int i = 0; i < res->count(); ++i)
        if (res->itemText(i).contains(QLatin1String("720P"))) {
            res->setCurrentIndex(i);
            break;
        }
    if (ui->m_rec_device_camera_shape_cbx->count() > 0)
        ui->m_rec_device_camera_shape_cbx->setCurrentIndex(0);
}

void EnvSetDlg::InitRecOption()
{
    qDebug() << "call InitRecOption()";
    const ConfigInfo& c = *m_config_info;
    if (ui->m_rec_option_ext_cbx->count() > 0)
        ui->m_rec_option_ext_cbx->setCurrentIndex(0);
    if (ui->m_rec_option_quality_cbx->count() > 0)
        ui->m_rec_option_quality_cbx->setCurrentIndex(2);
    m_settings->setRecordFolder(desktopFolder());
    ui->m_rec_option_save_path_lbl1_sub1->setText(c.Path);
    SetSwitch(m_switch_input_filename_before_rec, false);
    SetSwitch(m_switch_watermark, true);
    if (m_switch_cursor) {
        m_settings->setHighlight(&ConfigInfo::cursor_highlight_size, 60);
        ui->m_rec_option_cursor_slider1->setValue(50);
        m_settings->setHighlight(&ConfigInfo::cursor_highlight_color, QStringLiteral("255/255/0"));
        m_settings->setHighlight(&ConfigInfo::cursor_highlight_color_tran, 127);
        ui->m_rec_option_cursor_slider2->setValue(50);
        m_highlight_button_color = QColor(255, 255, 0, 255);
        m_highlight_sample_color = QColor(255, 255, 0, 127);
        if (m_effect_label) {
            m_effect_label->m_radius = int(60 * m_dpi_ratio * 0.5);
            m_effect_label->m_color = m_highlight_sample_color;
            m_effect_label->update();
        }
        ui->m_rec_option_color_btn->setStyleSheet(GetStyle_ColorButton(ui->m_rec_option_color_btn, true));
        m_settings->setHighlight(&ConfigInfo::cursor_highlight_pen_check, false);
        ui->m_rec_option_color_chk_btn->setChecked(false);
        SetPenColorCheckIcon(ui->m_rec_option_color_chk_btn, true);
        SetSwitch(m_switch_cursor, false);
        SetSwitch(m_switch_auto_pen_swap, true);
    }
    if (m_switch_autoexit) {
        SetSwitch(m_switch_autoexit, false);
        // The time goes back to 0:00:00 in one step: going field by field
        // would pass through a refused time (0:01:05 -> 0:00:05) and leave
        // the minute where it was.
        m_is_page_building = true;
        for (QComboBox* cbx :
             {ui->m_rec_option_rec_autoexit_hour_cbx, ui->m_rec_option_rec_autoexit_min_cbx,
              ui->m_rec_option_rec_autoexit_sec_cbx, ui->m_rec_option_rec_autoexit_after_cbx})
            if (cbx->count() > 0)
                cbx->setCurrentIndex(0);
        m_is_page_building = false;
        for (int ConfigInfo::*f : {&ConfigInfo::ASHour, &ConfigInfo::ASMinute, &ConfigInfo::ASSecond,
                                   &ConfigInfo::ASNextAction})
            m_settings->setRecordOption(f, 0);
    }
}

void EnvSetDlg::InitCommon()
{
    slot_btn_penpoint1();
    SetSwitch(m_switch_pressure, true);
    SetSwitch(m_switch_delete_confirm, false);
    SetSwitch(m_switch_cursor_view, true);
    m_settings->setRecordOption(&ConfigInfo::Select_monitor, 0);
    ui->m_base_common_userenv_cbx->setCurrentIndex(1);
}

void EnvSetDlg::InitWindowMode()
{
    qDebug() << "call InitWindowMode()";
    SetSwitch(m_switch_auto_total_remover, false);
    ui->m_base_windowmode_laser_showtime_cbx->setCurrentIndex(1);
}

void EnvSetDlg::InitPansorMode()
{
    qDebug() << "call InitPansorMode()";
    ui->m_base_pansor_page_cbx->setCurrentIndex(0);
    ui->m_base_pansor_toolbar_cbx->setCurrentIndex(0);
    if (m_switch_auto_pen_thick) {
        m_settings->setBoardOption(&ConfigInfo::ZoomPenThickFix, false);
        SetSwitch(m_switch_auto_pen_thick, false);
    }
    SetSwitch(m_switch_dclick_toolbar, false);
    ui->m_base_pansor_project_cbx->setCurrentIndex(0);
}

void EnvSetDlg::slot_btn_rec_device_init()
{
    qDebug() << "call slot_btn_rec_device_init()";
    if (AskReset(9004))
        InitRecDevice();
}

void EnvSetDlg::slot_btn_rec_option_init()
{
    qDebug() << "call slot_btn_rec_option_init";
    if (AskReset(9005))
        InitRecOption();
}

void EnvSetDlg::slot_btn_common_init()
{
    qDebug() << "call slot_btn_common_init()";
    if (AskReset(9007))
        InitCommon();
}

void EnvSetDlg::slot_btn_windowmode_init()
{
    qDebug() << "call slot_btn_windowmode_init()";
    if (AskReset(9008))
        InitWindowMode();
}

void EnvSetDlg::slot_btn_pansor_init()
{
    qDebug() << "call slot_btn_pansor_init()";
    if (AskReset(9009))
        InitPansorMode();
}

void EnvSetDlg::slot_btn_total_init()
{
    qDebug() << "call slot_btn_total_init()";
    if (!AskReset())
        return;
    InitRecDevice();
    InitRecOption();
    InitCommon();
    InitWindowMode();
    InitPansorMode();
}
