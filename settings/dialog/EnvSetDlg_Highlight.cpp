// The recording pages' cursor highlight and automatic stop.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "settings/SettingsController.h"
#include "settings/dialog/SvgButtonIcon.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QColorDialog>
#include <QDebug>
#include <QMessageBox>

// ---- cursor highlight ----------------------------------------------------------------

void EnvSetDlg::slot_switch_cursor(bool flag)
{
    // The controls follow the switch just when SwitchChanged reports true; otherwise they keep
    // their state.
    if (SwitchChanged(SwitchRow::Cursor, flag))
        Set_CursorHighlight_Control(flag);
}

// Serves the user's move and the filling of the page alike. Both update the caption and the
// sample, but just the user's move is written to the settings.
void EnvSetDlg::slot_slider_valuechanged_cursor_size(int value)
{
    ui->m_rec_option_cursor_lbl6->setText(envrules::sliderLabel(value));
    // Filled from the record, the sample keeps the stored size.
    const int d = m_is_filling ? m_config_info->cursor_highlight_size : envrules::highlightDiameterFor(value);
    const int r = envrules::sampleRadius(d, m_dpi_ratio);
    // The sample label may not exist yet; the settings below are stored all the same.
    if (m_effect_label) {
        m_effect_label->m_color = m_highlight_sample_color;
        m_effect_label->m_radius = r;
        m_effect_label->update();
    }
    if (m_is_filling)
        return;
    // The diameter and the slider position are handed over together, so the slider can be restored
    // without working back from the diameter.
    m_settings->setHighlightSize(d, value);
    qDebug() << "call slot_slider_valuechanged_cursor_size | effect_lbl_rad : " << r;
}

// The counterpart of the size slider for the transparency. It changes the alpha of the sample
// colour alone, while red, green and blue stay as slot_btn_change_color or
// slot_btn_check_pen_color set them.
void EnvSetDlg::slot_slider_valuechanged_cursor_trans(int value)
{
    ui->m_rec_option_cursor_lbl7->setText(envrules::sliderLabel(value));
    // Filled from the record, the sample keeps the stored alpha.
    const int a =
        m_is_filling ? m_config_info->cursor_highlight_color_tran : envrules::highlightAlphaFor(value);
    m_highlight_sample_color.setAlpha(a);
    if (m_effect_label) {
        m_effect_label->m_color = m_highlight_sample_color;
        m_effect_label->update();
    }
    if (m_is_filling)
        return;
    m_settings->setHighlightAlpha(a, value);
    qDebug() << "call slot_slider_valuechanged_cursor_trans | trans_value : " << value;
}

// Lets the user pick the highlight's own colour. The choice covers red, green and blue; the alpha
// stays with the transparency slider.
void EnvSetDlg::slot_btn_change_color()
{
    qDebug() << "call slot_btn_change_color()";
    // While the highlight follows the pen, its own colour is not in use.
    // Set_CursorHighlight_Control leaves the colour button enabled in that state, so the click has
    // to be turned away here.
    if (ui->m_rec_option_color_chk_btn->isChecked()) {
        qDebug() << "[Warning] - the follow-pen-colour button is checked~";
        return;
    }
    // The dialog opens with a full alpha of 255, so that a very transparent highlight still shows
    // its true colour as the starting point.
    const QColor start(m_highlight_sample_color.red(), m_highlight_sample_color.green(),
                       m_highlight_sample_color.blue(), 255);
    const QColor chosen = QColorDialog::getColor(start, this, QString());
    // QColorDialog returns an invalid colour when the user cancels; nothing is changed then.
    if (!chosen.isValid())
        return;
    // Button and sample share the colour but each keeps its own alpha. With a sample alpha of 100,
    // picking pure red makes the sample 255, 0, 0, 100.
    m_highlight_button_color.setRgb(chosen.red(), chosen.green(), chosen.blue(),
                                    m_highlight_button_color.alpha());
    m_highlight_sample_color.setRgb(chosen.red(), chosen.green(), chosen.blue(),
                                    m_highlight_sample_color.alpha());
    qDebug() << "selected color => slot_btn_change_color | " << chosen.red() << chosen.green()
             << chosen.blue();
    ui->m_rec_option_color_btn->setStyleSheet(GetStyle_ColorButton(ui->m_rec_option_color_btn, true));
    if (m_effect_label) {
        m_effect_label->m_color = m_highlight_sample_color;
        m_effect_label->update();
    }
    // Stored as text made from the chosen colour. The alpha has a field of its own,
    // cursor_highlight_color_tran.
    m_settings->setHighlight(&ConfigInfo::cursor_highlight_color, envrules::rgbText(chosen));
}

// Switches between the pen's colour and the highlight's own. It stores the choice, works out the
// button colour first and derives the sample colour from it, then brings the pen swap row in line.
void EnvSetDlg::slot_btn_check_pen_color()
{
    QPushButton* check = ui->m_rec_option_color_chk_btn;
    QPushButton* color = ui->m_rec_option_color_btn;
    const bool on = check->isChecked();
    qDebug() << "call slot_btn_check_pen_color | ui->m_rec_option_color_chk_btn->isChecked() : " << on;
    // A reference and not a copy, so the values read further down are the ones the record holds at
    // that moment.
    const ConfigInfo& c = *m_config_info;
    const QString activeLabel = GetStyle_WhiteLabel(m_font_family, 13);
    const QString inactiveLabel =
        QStringLiteral("QLabel {background: transparent; color: rgba(61,61,61,255);font: %1pt \"%2\";}")
            .arg(13)
            .arg(m_font_family);
    m_settings->setHighlight(&ConfigInfo::cursor_highlight_pen_check, on);
    SetPenColorCheckIcon(check, true);
    if (on) {
        setSvgIcon(color, QStringLiteral(":/Env/color_ignore"), QSize(color->height(), color->height()));
        // This is the colour last given to SetHighlightPenColor.
        m_highlight_button_color = m_highlight_pen_color;
    } else {
        QColor rgb;
        // If the stored text can't be parsed, the button keeps the colour it had. The stored
        // colour isn't touched while following, which is why it can be brought back here.
        if (envrules::parseRgb(c.cursor_highlight_color, &rgb))
            m_highlight_button_color = QColor(rgb.red(), rgb.green(), rgb.blue(), 255);
        // The picture of the following state has to go, or it would cover the colour that the
        // style sheet paints.
        color->setIcon(QIcon());
        color->setStyleSheet(GetStyle_ColorButton(color, true));
    }
    // Red, green and blue come from the button, the alpha from the record, so changing the source
    // of the colour leaves the transparency as it was.
    m_highlight_sample_color = QColor(m_highlight_button_color.red(), m_highlight_button_color.green(),
                                      m_highlight_button_color.blue(), c.cursor_highlight_color_tran);
    if (m_effect_label) {
        // Half the stored diameter, scaled and cut to a whole pixel: a size of 40 at a ratio of
        // 1.5 gives a radius of 30.
        m_effect_label->m_radius = int(c.cursor_highlight_size * m_dpi_ratio * 0.5);
        m_effect_label->m_color = m_highlight_sample_color;
        m_effect_label->update();
    }
    // The pen swap depends on following the pen, so its caption, help picture and switch are live
    // just while this button is checked. Set_CursorHighlight_Control applies the same rule when
    // the whole highlight is switched.
    ui->m_rec_option_auto_pen_swap_lbl->setStyleSheet(on ? activeLabel : inactiveLabel);
    setSvgIcon(ui->m_rec_option_auto_pen_swap_btn,
               on ? QStringLiteral(":/Env/help_btn") : QStringLiteral(":/Env/help_btn2"),
               QSize(k(22), k(22)));
    if (m_switch_auto_pen_swap)
        m_switch_auto_pen_swap->setEnabled(on);
}

// Just remembers the pen colour, made opaque; the button and the sample take it up when
// slot_btn_check_pen_color runs. An invalid colour is ignored and the last good one stays.
void EnvSetDlg::SetHighlightPenColor(const QColor& color)
{
    if (color.isValid())
        m_highlight_pen_color = QColor(color.red(), color.green(), color.blue(), 255);
}

// Disabled takes precedence over checked, so a greyed button shows the same picture whether it is
// checked or not. The button's height serves for both sides, which keeps the picture square beside
// the caption.
void EnvSetDlg::SetPenColorCheckIcon(QPushButton* button, bool enabled)
{
    if (!button)
        return;
    const QString path = !enabled              ? QStringLiteral(":/Env/pencolor_check_disable")
                         : button->isChecked() ? QStringLiteral(":/Env/pencolor_check_on")
                                               : QStringLiteral(":/Env/pencolor_check_off");
    setSvgIcon(button, path, QSize(button->height(), button->height()));
}

// Shows the highlight controls as live or greyed. It changes appearance and usability but writes
// no setting and leaves the check button's state alone, so switching the highlight back on finds
// the earlier choice again.
void EnvSetDlg::Set_CursorHighlight_Control(bool is_active)
{
    qDebug() << "call Set_CursorHighlight_Control | is_active : " << is_active;
    const bool following = ui->m_rec_option_color_chk_btn->isChecked();
    QLabel* square = ui->m_rec_option_cursor_back_lbl;
    QPushButton* color = ui->m_rec_option_color_btn;
    QPushButton* check = ui->m_rec_option_color_chk_btn;
    // Chained arg() calls fill the lowest number still open, so they must come in this order: font
    // size, family, radius, padding, colour. %3 stands twice in the text and is filled by a single
    // call.
    const QString checkStyle = QStringLiteral(
        "QPushButton {background: transparent;color: rgba(%5);font: %1pt \"%2\";border-radius: "
        "%3px;text-align:left;padding-left: %4px;}QPushButton:hover {}QPushButton:checked {background: "
        "transparent;border-radius: %3px;}");
    ui->m_rec_option_cursor_lbl2->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgba(%3);font: %1pt \"%2\";}")
            .arg(13)
            .arg(m_font_family)
            .arg(is_active ? QStringLiteral("255,255,255,255") : QStringLiteral("61,61,61,255")));
    if (m_effect_label)
        m_effect_label->setVisible(is_active);
    ui->m_rec_option_cursor_sample_lbl->setVisible(is_active);
    for (QLabel* l :
         {ui->m_rec_option_cursor_lbl3, ui->m_rec_option_cursor_lbl4, ui->m_rec_option_cursor_lbl5,
          ui->m_rec_option_cursor_lbl6, ui->m_rec_option_cursor_lbl7})
        l->setStyleSheet(GetStyle_WhiteLabelEnable(is_active, 11, m_font_family));
    for (QSlider* s : {ui->m_rec_option_cursor_slider1, ui->m_rec_option_cursor_slider2}) {
        s->setEnabled(is_active);
        s->setStyleSheet(GetStyle_Slider(is_active));
    }
    if (is_active) {
        square->setStyleSheet(
            QStringLiteral("QLabel {background: transparent;border-radius: %1px;}").arg(k(5)));
        square->setPixmap(
            iUtil::GetSvgPixmap(QStringLiteral(":/Env/baduk"), square->size(), QPoint(0, 0), square->size()));
        // The same choice as in slot_btn_check_pen_color: a picture while the pen's colour is
        // followed, otherwise the painted colour with the icon removed.
        if (following) {
            setSvgIcon(color, QStringLiteral(":/Env/color_ignore"), QSize(color->height(), color->height()));
        } else {
            color->setIcon(QIcon());
            color->setStyleSheet(GetStyle_ColorButton(color, true));
        }
        color->setEnabled(true);
        check->setStyleSheet(checkStyle.arg(11)
                                 .arg(m_font_family)
                                 .arg(k(3))
                                 .arg(k(30))
                                 .arg(QStringLiteral("150,150,150,255")));
        SetPenColorCheckIcon(check, true);
        check->setEnabled(true);
        setSvgIcon(ui->m_rec_option_pen_help_btn, QStringLiteral(":/Env/help_btn"), QSize(k(22), k(22)));
    } else {
        square->setStyleSheet(
            QStringLiteral("QLabel {background-color: rgba(61,61,61,255);border-radius: %1px;}").arg(k(5)));
        // The board picture must be removed, or it would lie over the grey background just set.
        square->setPixmap(QPixmap());
        color->setIcon(QIcon());
        color->setStyleSheet(GetStyle_ColorButton(color, false));
        color->setEnabled(false);
        check->setStyleSheet(
            checkStyle.arg(11).arg(m_font_family).arg(k(3)).arg(k(30)).arg(QStringLiteral("61,61,61,255")));
        SetPenColorCheckIcon(check, false);
        setSvgIcon(ui->m_rec_option_pen_help_btn, QStringLiteral(":/Env/help_btn2"), QSize(k(22), k(22)));
    }
    // The pen swap needs both conditions. With the highlight on but its own colour in use, this
    // row stays grey while the rest of the section is live.
    const bool swapActive = is_active && following;
    ui->m_rec_option_auto_pen_swap_lbl->setStyleSheet(
        swapActive
            ? GetStyle_WhiteLabel(m_font_family, 13)
            : QStringLiteral("QLabel {background: transparent; color: rgba(61,61,61,255);font: %1pt \"%2\";}")
                  .arg(13)
                  .arg(m_font_family));
    setSvgIcon(ui->m_rec_option_auto_pen_swap_btn,
               swapActive ? QStringLiteral(":/Env/help_btn") : QStringLiteral(":/Env/help_btn2"),
               QSize(k(22), k(22)));
    if (m_switch_auto_pen_swap)
        m_switch_auto_pen_swap->setEnabled(swapActive);
}

// ---- automatic stop -------------------------------------------------------------------

int EnvSetDlg::autoStopTimeCheck()
{
    // The entries' text is read, not their index. toInt() gives 0 for an empty or non-numeric
    // text, so a box without a selection counts as 0.
    const int h = ui->m_rec_option_rec_autoexit_hour_cbx->currentText().toInt();
    const int m = ui->m_rec_option_rec_autoexit_min_cbx->currentText().toInt();
    const int s = ui->m_rec_option_rec_autoexit_sec_cbx->currentText().toInt();
    // The log shows the total in seconds: 1 h 2 min 3 s is (60 + 2) * 60 + 3 = 3723.
    qDebug() << "autoStopTimeCheck :" << (h * 60 + m) * 60 + s;
    return envrules::autoStopAccepted(h, m, s) ? 1 : 0;
}

// Does the work for the hour, minute and second boxes. The caller names the box and, through a
// pointer to member, the field of the record that goes with it.
void EnvSetDlg::TimeSlot(QComboBox* combo, int idx, int ConfigInfo::*stored, const char* name)
{
    // Filled field by field, the time passes through values it never holds.
    if (m_is_page_building || m_is_filling)
        return;
    qDebug() << "call" << name << "| idx : " << idx;
    // The box already shows the new value at this point, so the check sees the time as it would be
    // with the change, together with the other two boxes.
    if (autoStopTimeCheck() == 1) {
        // The index is stored, not the number shown; this is what lets the refusal below go back
        // by index.
        m_settings->setRecordOption(stored, idx);
        return;
    }
    QMessageBox::information(this, env(9002), env(9121), QMessageBox::Ok);
    // A refused time goes back to the stored index. Doing so fires the box's slot again and brings
    // the control back into this method, this time with the old value.
    combo->setCurrentIndex(m_config_info->*stored);
}

void EnvSetDlg::slot_cbx_autoexit_hour_IndexChanged(int idx)
{
    TimeSlot(ui->m_rec_option_rec_autoexit_hour_cbx, idx, &ConfigInfo::ASHour,
             "slot_cbx_autoexit_hour_IndexChanged");
}

void EnvSetDlg::slot_cbx_autoexit_min_IndexChanged(int idx)
{
    TimeSlot(ui->m_rec_option_rec_autoexit_min_cbx, idx, &ConfigInfo::ASMinute,
             "slot_cbx_autoexit_min_IndexChanged");
}

void EnvSetDlg::slot_cbx_autoexit_sec_IndexChanged(int idx)
{
    TimeSlot(ui->m_rec_option_rec_autoexit_sec_cbx, idx, &ConfigInfo::ASSecond,
             "slot_cbx_autoexit_sec_IndexChanged");
}

// Stores the index itself as the action, so the order of the box's entries gives the stored number
// its meaning.
void EnvSetDlg::slot_cbx_autoexit_after_IndexChanged(int idx)
{
    if (m_is_page_building)
        return;
    static const char* const names[] = {"Nothing", "Program Exit", "PC Off", "Max Sleep mode"};
    // Has to come before names[idx] is read. A box that is cleared reports -1, which would reach
    // outside the table.
    if (idx < 0 || idx > 3)
        return;
    qDebug() << "After Record Option =>" << names[idx];
    m_settings->setRecordOption(&ConfigInfo::ASNextAction, idx);
}

// Index 0 turns the automatic stop off, 1 and 2 turn it on in two ways. The index is stored as it
// is and anything but 0 makes the time controls live.
void EnvSetDlg::slot_cbx_autoexit_IndexChanged(int idx)
{
    if (m_is_page_building || idx < 0 || idx > 2)
        return;
    static const char* const names[] = {"Disable", "Use Once", "Use Continue"};
    qDebug() << "call slot_cbx_autoexit_IndexChanged | idx : " << idx;
    qDebug() << "Record Auto Option =>" << names[idx];
    Set_RecAutoExit_Control(idx != 0);
    m_settings->setRecordOption(&ConfigInfo::AutoStop, idx);
}

// A switch has two positions for the three stored values, so it writes 2 for on and 0 for off. The
// controls are updated even while the page is being filled, because they have to match the record
// then as well.
void EnvSetDlg::slot_switch_autoexit(bool flag)
{
    qDebug() << (flag ? "Record Auto Option => Use Continue" : "Record Auto Option => Disable");
    Set_RecAutoExit_Control(flag);
    // A stored "use once" (1) shows as on and stays.
    if (m_is_filling)
        return;
    m_settings->setRecordOption(&ConfigInfo::AutoStop, flag ? 2 : 0);
}

// Makes the captions, the time boxes and the box for the following action live or grey. It writes
// no setting; the slots that call it do so themselves.
void EnvSetDlg::Set_RecAutoExit_Control(bool is_active)
{
    qDebug() << "call Set_RecAutoExit_Control | is_active : " << is_active;
    const QString caption =
        QStringLiteral("QLabel {background: transparent; color: rgba(%3);font: %1pt \"%2\";}")
            .arg(13)
            .arg(m_font_family)
            .arg(is_active ? QStringLiteral("255,255,255,255") : QStringLiteral("61,61,61,255"));
    ui->m_rec_option_rec_autoexit_lbl2->setStyleSheet(caption);
    ui->m_rec_option_rec_autoexit_lbl3->setStyleSheet(caption);
    for (QLabel* l : {ui->m_rec_option_rec_autoexit_gubun_lbl1, ui->m_rec_option_rec_autoexit_gubun_lbl2})
        l->setStyleSheet(GetStyle_WhiteLabelEnable(is_active, 11, m_font_family));
    // Built once, since the four boxes below take the same style.
    const QString combo = GetStyle_ComboBox(m_font_family, 11, k(17), is_active);
    for (QComboBox* c : {ui->m_rec_option_rec_autoexit_hour_cbx, ui->m_rec_option_rec_autoexit_min_cbx,
                         ui->m_rec_option_rec_autoexit_sec_cbx, ui->m_rec_option_rec_autoexit_after_cbx}) {
        c->setStyleSheet(combo);
        c->setEnabled(is_active);
    }
    QPushButton* help = ui->m_rec_option_rec_autoexit_help_btn;
    if (is_active)
        help->setStyleSheet(GetStyle_GrayButton(m_font_family, 11, k(22) / 2));
    // The picture changes with the state, but the help button isn't disabled here, unlike the
    // boxes above.
    setSvgIcon(help, is_active ? QStringLiteral(":/Env/help_btn") : QStringLiteral(":/Env/help_btn2"),
               QSize(k(22), k(22)));
}
