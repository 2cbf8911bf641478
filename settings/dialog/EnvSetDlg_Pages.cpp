// The common, board-mode and window-mode pages.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "settings/SettingsController.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QDebug>
#include <QStyledItemDelegate>

// The switch is passed as a reference to the member pointer: the first call creates it, a later
// one finds it and just moves it. A page can thus be laid out again without losing the switch's
// position or its connections.
Switch* EnvSetDlg::MakeRowSwitch(Switch*& sw, QWidget* parent, const QRect& title)
{
    if (!sw) {
        sw = new Switch(parent);
        sw->setDpiRatio(m_dpi_ratio);
        sw->setChecked(false);
        sw->initState(false);
        // The callers in these pages connect their slot after this method returns, so this first
        // signal doesn't reach the slot and can't be taken for a user's change.
        emit sw->clicked(false);
    }
    // The thumb of a switch that is off sits at its left edge: keep it clear
    // of the title's last letter, also when a new language lengthens the title.
    sw->setGeometry(title.right() + 1 + k(12), title.center().y() - k(36) / 2, int(36 * m_dpi_ratio * 1.2),
                    k(36));
    return sw;
}

// The position is given in finished pixels and isn't scaled again, while the size is scaled here.
// The key picks the text that is shown as tooltip.
void EnvSetDlg::MakeHelpButton(QPushButton* button, const QPoint& at, int key)
{
    button->setStyleSheet(GetStyle_GrayButton(m_font_family, 11, k(22) / 2));
    button->setGeometry(at.x(), at.y(), k(22), k(22));
    button->setText(QString());
    const QPixmap pm = iUtil::GetSvgPixmap(QStringLiteral(":/Env/help_btn"), QSize(k(22), k(22)),
                                           QPoint(0, 0), QSize(k(22), k(22)));
    button->setIcon(pm);
    button->setIconSize(pm.size());
    button->setToolTip(env(key));
}

// Appends without clearing, so filling a box twice would double its entries. The first entry put
// into an empty box also moves its index from -1 to 0 and fires currentIndexChanged, which callers
// have to reckon with.
void EnvSetDlg::FillCombo(QComboBox* combo, const QStringList& items)
{
    for (const QString& item : items)
        combo->addItem(item);
}

namespace
{
// A page's reset button stands at its bottom, below everything else the page
// shows: a page shorter than its controls (200 % on a 1080-line screen)
// scrolls instead of laying the button over them.
int resetButtonTop(const QWidget* content, const QWidget* button, int margin, int gap)
{
    // Asks isHidden() rather than isVisible(), because a page is laid out before it is shown and
    // isVisible() would then be false for all its children. Widgets hidden on purpose don't push
    // the button down. Just direct children count, as their geometry is in the content's own
    // coordinates.
    int lowest = 0;
    for (const QWidget* w : content->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w != button && !w->isHidden())
            lowest = qMax(lowest, w->geometry().bottom());
    // The larger value wins. With a content height of 600, a button of 22 and a margin of 15 the
    // button would stand at 563; if the lowest control ends at 700 and the gap is 15, it goes to
    // 715 instead.
    return qMax(content->height() - button->height() - margin, lowest + gap);
}

// A title, its state line under it and the switch beside it.
struct Row {
    QLabel* title;
    QLabel* state;
};
} // namespace

// ---- common page ------------------------------------------------------------

void EnvSetDlg::Set_Base_Common_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Base_Common_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_base_common_sa_content;
    ui->m_base_common_sa->setGeometry(x, y, w, h);
    // The content starts with the height of the scroll area. The minimum height set at the end can
    // raise it, and that is what makes the page scroll.
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_base_common_sa, content, true);
    // Up while the page is put together, so that slots which check it don't take the changes for
    // the user's.
    m_is_page_building = true;
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    const QString sub = GetStyle_SubLabel(m_font_family, 11);

    ui->m_base_common_penpoint_lbl->setStyleSheet(white);
    ui->m_base_common_penpoint_lbl->setGeometry(k(15), k(20), k(79), k(24));
    ui->m_base_common_penpoint_lbl->setText(env(9055));
    // Read after the title was placed. The page is built from top to bottom in this way, each part
    // taking its position from the geometry of the one above, so the order of the blocks can't be
    // changed freely.
    const QRect pt = ui->m_base_common_penpoint_lbl->geometry();
    MakeHelpButton(ui->m_base_common_pentip_help_btn, QPoint(pt.right() + k(5), pt.top() + k(2)), 9056);
    QPushButton* tips[] = {ui->m_base_common_penpoint_btn1, ui->m_base_common_penpoint_btn2,
                           ui->m_base_common_penpoint_btn3, ui->m_base_common_penpoint_btn4,
                           ui->m_base_common_penpoint_btn5};
    // Button and slot are paired by position, so both tables must keep the same order.
    void (EnvSetDlg::*tipSlots[])() = {&EnvSetDlg::slot_btn_penpoint1, &EnvSetDlg::slot_btn_penpoint2,
                                       &EnvSetDlg::slot_btn_penpoint3, &EnvSetDlg::slot_btn_penpoint4,
                                       &EnvSetDlg::slot_btn_penpoint5};
    int tx = k(15);
    for (int i = 0; i < 5; ++i) {
        tips[i]->setGeometry(tx, pt.bottom() + k(5), k(50), k(50));
        tips[i]->setText(QString());
        connect(tips[i], &QPushButton::clicked, this, tipSlots[i]);
        // QRect::right() is the last pixel inside, not the one after it. With unscaled sizes the
        // first button covers 15 to 64 and the next starts at 64 + 5 = 69, which leaves 4 pixels
        // free between them.
        tx = tips[i]->geometry().right() + k(5);
    }
    // Comes after the loop, because the pictures are drawn in the size the buttons have by then.
    Set_PenPointStyle();

    // Builds one row: the title, the state line below it and the switch beside it. The row above
    // must already be placed, since the caller works out the top from it. The switch arrives as a
    // reference, so MakeRowSwitch can create the member itself.
    auto row = [&](QLabel* title, QLabel* state, int top, int width, int key, Switch*& sw,
                   void (EnvSetDlg::*slot)(bool)) {
        title->setStyleSheet(white);
        title->setGeometry(k(15), top, k(width), k(24));
        title->setText(env(key));
        state->setStyleSheet(sub);
        state->setGeometry(k(15), title->geometry().bottom() + k(5), k(68), k(19));
        state->setText(env(9022));
        // The switch stands after the whole title.
        title->resize(qMax(title->width(), GetTextWidth(title, title->text())), title->height());
        MakeRowSwitch(sw, content, title->geometry());
        // The switch outlives a second layout of the page, so the unique connection is needed to
        // keep one click from running the slot twice.
        connect(sw, &Switch::clicked, this, slot, Qt::UniqueConnection);
    };
    // A row's help button follows its switch.
    auto helpAt = [&](QLabel* title, Switch* sw) {
        return QPoint(sw->geometry().right() + 1 + k(5), title->y() + k(2));
    };
    // The title's minimum width is given unscaled, as the row scales it itself. The help button
    // has to follow the row, because it takes its place from the finished switch.
    row(ui->m_base_common_pressure_lbl, ui->m_base_common_pressure_lbl_sub1,
        tips[4]->geometry().bottom() + k(35), 140, 9219, m_switch_pressure, &EnvSetDlg::slot_switch_pressure);
    MakeHelpButton(ui->m_base_common_pressure_help_btn,
                   helpAt(ui->m_base_common_pressure_lbl, m_switch_pressure), 9220);
    row(ui->m_base_common_delete_confirm_lbl, ui->m_base_common_delete_confirm_lbl_sub1,
        ui->m_base_common_pressure_lbl_sub1->geometry().bottom() + k(35), 270, 9057, m_switch_delete_confirm,
        &EnvSetDlg::slot_switch_delete_confirm);
    row(ui->m_base_common_cursor_view_lbl, ui->m_base_common_cursor_view_lbl_sub1,
        ui->m_base_common_delete_confirm_lbl_sub1->geometry().bottom() + k(35), 188, 9117,
        m_switch_cursor_view, &EnvSetDlg::slot_switch_cursor_view_check);
    MakeHelpButton(ui->m_base_common_cursor_view_help_btn,
                   helpAt(ui->m_base_common_cursor_view_lbl, m_switch_cursor_view), 9118);

    QPushButton* display = ui->m_base_common_display_btn;
    display->setStyleSheet(
        QStringLiteral("QPushButton {background-color: rgba(94,94,94,255);font: %1pt \"%2\";color: "
                       "rgba(255,255,255,255);border-radius: %3px;}QPushButton:hover "
                       "{background-color: rgba(130,130,130,255);}")
            .arg(13)
            .arg(m_font_family)
            .arg(k(5)));
    display->setGeometry(k(15), ui->m_base_common_cursor_view_lbl_sub1->geometry().bottom() + k(35), k(216),
                         k(32));
    display->setText(env(9058));
    connect(display, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_display);
    // Runs after the text is set, as it measures it. The larger of the planned and the needed
    // width is taken and the padding added on top: with 216 planned, 230 needed and 16 for padding
    // the button becomes 246 wide.
    display->resize(qMax(display->width(), GetTextWidth(display, display->text())) + k(16), k(32));
    ui->m_base_common_display_lbl->setStyleSheet(sub);
    ui->m_base_common_display_lbl->setGeometry(k(15), display->geometry().bottom() + k(5), k(617), k(63));
    ui->m_base_common_display_lbl->setWordWrap(true);
    ui->m_base_common_display_lbl->setText(env(9059));
    // The use environment has its own panel; here it stays out of sight.
    ui->m_base_common_userenv_lbl->setGeometry(0, 0, 0, 0);
    ui->m_base_common_userenv_lbl->hide();
    ui->m_base_common_userenv_cbx->setGeometry(0, 0, 0, 0);
    ui->m_base_common_userenv_cbx->hide();
    // FillCombo appends, so the box is filled just while it is still empty.
    if (ui->m_base_common_userenv_cbx->count() == 0)
        FillCombo(ui->m_base_common_userenv_cbx, {cfg(323), cfg(324)});
    // Connected after the filling on purpose: slot_cbx_useenv_IndexChanged doesn't check
    // m_is_page_building, and the index change made by the first entry would otherwise be stored
    // as a choice.
    connect(ui->m_base_common_userenv_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_useenv_IndexChanged);
    m_is_page_building = false;

    QPushButton* init = ui->m_base_common_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    // The position 0 is temporary. The button needs its height first, because resetButtonTop
    // counts with it, and just then can it be moved to its real place.
    init->setGeometry(k(15), 0, k(116), k(22));
    init->move(k(15), resetButtonTop(content, init, k(15), k(15)));
    init->setText(env(9060));
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_common_init);
    init->resize(qMax(init->width(), GetTextWidth(init, init->text())) + k(16), init->height());
    // Reaches past the reset button, the lowest control of the page. If this is more than the
    // scroll area's height, the content grows beyond it and can be scrolled.
    content->setMinimumHeight(init->geometry().bottom() + k(20));
    qDebug() << "Set_Base_Common_Scrollarea | m_base_common_sa |  geo : " << ui->m_base_common_sa->geometry();
    qDebug() << "Set_Base_Common_Scrollarea | m_base_common_sa_content geo : " << content->geometry();
}

// Draws all five buttons as not chosen and then the chosen one over that, so the button chosen
// before needs no separate treatment.
void EnvSetDlg::Set_PenPointStyle()
{
    qDebug() << "call Set_PenPointStyle()";
    QPushButton* tips[] = {ui->m_base_common_penpoint_btn1, ui->m_base_common_penpoint_btn2,
                           ui->m_base_common_penpoint_btn3, ui->m_base_common_penpoint_btn4,
                           ui->m_base_common_penpoint_btn5};
    // The first button's size stands for all five, so the buttons must have been laid out before
    // this is called.
    const QSize size = tips[0]->size();
    for (int i = 0; i < 5; ++i) {
        // The pictures are numbered from 1 and the index from 0: index 0 uses pen_point1_1 when
        // not chosen and pen_point1 when chosen.
        const QPixmap off =
            iUtil::GetSvgPixmap(QStringLiteral(":/Env/pen_point%1_1").arg(i + 1), size, QPoint(0, 0), size);
        tips[i]->setStyleSheet(
            QStringLiteral(
                "QPushButton {background: transparent;color: rgb(255,255,255);border-radius: %1px;}")
                .arg(k(5)));
        tips[i]->setIcon(off);
        tips[i]->setIconSize(off.size());
    }
    // An index outside 0 to 4 leaves all five buttons unmarked and keeps the access to the table
    // within its bounds.
    if (m_pentip_index >= 0 && m_pentip_index <= 4) {
        const QPixmap on = iUtil::GetSvgPixmap(QStringLiteral(":/Env/pen_point%1").arg(m_pentip_index + 1),
                                               size, QPoint(0, 0), size);
        tips[m_pentip_index]->setIcon(QIcon());
        tips[m_pentip_index]->setIcon(on);
        tips[m_pentip_index]->setIconSize(on.size());
    }
}

// Makes the click slot for one pen tip button. Buttons count from 1 and the stored value from 0,
// so button 3 stores 2. The signal is sent after the store and carries the value read back from
// the record, so receivers hear what is held there and not just what was clicked.
#define VISTREL_PENPOINT_SLOT(N)                                                                             \
    void EnvSetDlg::slot_btn_penpoint##N()                                                                   \
    {                                                                                                        \
        qDebug() << "call slot_btn_penpoint" #N;                                                             \
        m_pentip_index = N - 1;                                                                              \
        Set_PenPointStyle();                                                                                 \
        m_settings->setBoardOption(&ConfigInfo::PentipType, N - 1);                                          \
        emit sig_PentipType(m_config_info->PentipType);                                                      \
    }
// These lines define the five slots that the common page's table connects to the buttons; a
// further button needs a line here as well as an entry in both tables.
VISTREL_PENPOINT_SLOT(1)
VISTREL_PENPOINT_SLOT(2)
VISTREL_PENPOINT_SLOT(3)
VISTREL_PENPOINT_SLOT(4)
VISTREL_PENPOINT_SLOT(5)
#undef VISTREL_PENPOINT_SLOT

void EnvSetDlg::slot_switch_pressure(bool flag)
{
    SwitchChanged(SwitchRow::Pressure, flag);
}

void EnvSetDlg::slot_switch_delete_confirm(bool flag)
{
    SwitchChanged(SwitchRow::DeleteConfirm, flag);
}

void EnvSetDlg::slot_switch_cursor_view_check(bool flag)
{
    // Listeners hear of the change just when SwitchChanged reports true. The other switch slots of
    // these pages leave its result unused, as they have nothing more to tell.
    if (SwitchChanged(SwitchRow::CursorView, flag))
        emit sig_CheckCursor(flag);
}

// The stored value is one higher than the index: 0 stores 1 and 1 stores 2. Another index, such as
// the -1 of a box without a selection, stores nothing.
void EnvSetDlg::slot_cbx_useenv_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_useenv_IndexChanged | idx : " << idx;
    if (idx == 0)
        m_settings->setBoardOption(&ConfigInfo::useenv, 1);
    else if (idx == 1)
        m_settings->setBoardOption(&ConfigInfo::useenv, 2);
}

// ---- board-mode page ----------------------------------------------------------

void EnvSetDlg::Set_Base_PansorMode_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Base_PansorMode_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_base_pansor_sa_content;
    ui->m_base_pansor_sa->setGeometry(x, y, w, h);
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_base_pansor_sa, content, true);
    const QString combo = GetStyle_ComboBox(m_font_family, 11, k(17), true);
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    const QString sub = GetStyle_SubLabel(m_font_family, 11);
    // Needed here because the boxes below are connected before they are filled. The first entry of
    // each fires its slot, which would otherwise store or announce index 0 as if the user had
    // chosen it.
    m_is_page_building = true;

    ui->m_base_pansor_lbl1->setStyleSheet(white);
    ui->m_base_pansor_lbl1->setGeometry(k(15), k(20), k(140), k(24));
    ui->m_base_pansor_lbl1->setText(env(9066));
    QComboBox* page = ui->m_base_pansor_page_cbx;
    page->setGeometry(k(15), ui->m_base_pansor_lbl1->geometry().bottom() + k(5), k(120), k(23));
    // With a styled delegate the popup's entries follow the style sheet set on the box. The box is
    // its parent, so the delegate is deleted together with it.
    page->setItemDelegate(new QStyledItemDelegate(page));
    page->setStyleSheet(combo);
    connect(page, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_basepage_IndexChanged);
    // One text holds all the entries. Their order matters, because envrules::basePageFor turns the
    // index, not the wording, into a page value.
    FillCombo(page, envrules::splitItems(env(9067)));

    ui->m_base_pansor_lbl2->setStyleSheet(white);
    ui->m_base_pansor_lbl2->setGeometry(k(15), page->geometry().bottom() + k(30), k(130), k(24));
    ui->m_base_pansor_lbl2->setText(env(9068));
    const QRect t2 = ui->m_base_pansor_lbl2->geometry();
    MakeHelpButton(ui->m_base_pansor_toolbar_help_btn, QPoint(t2.right() + k(2), t2.top() + k(2)), 9069);
    QComboBox* bar = ui->m_base_pansor_toolbar_cbx;
    bar->setGeometry(k(15), t2.bottom() + k(5), k(85), k(23));
    bar->setItemDelegate(new QStyledItemDelegate(bar));
    bar->setStyleSheet(combo);
    connect(bar, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_toolbar_IndexChanged);
    // The entries' order decides the stored position here too: slot_cbx_toolbar_IndexChanged
    // stores the index plus one.
    FillCombo(bar, envrules::splitItems(env(9070)));

    // Like the row of the common page, with a wrapped explanation below the state line. The height
    // of the explanation is given by the caller and doesn't grow with the text, so a longer text
    // needs a larger explH.
    auto row = [&](QLabel* title, QLabel* state, QLabel* expl, int top, int key, int explKey, int explH,
                   Switch*& sw, void (EnvSetDlg::*slot)(bool)) {
        title->setStyleSheet(white);
        title->setGeometry(k(15), top, k(206), k(24));
        title->setText(env(key));
        state->setStyleSheet(sub);
        state->setGeometry(k(15), title->geometry().bottom() + k(5), k(68), k(19));
        state->setText(env(9022));
        expl->setStyleSheet(sub);
        expl->setGeometry(k(15), state->geometry().bottom() + k(5), k(620), k(explH));
        expl->setWordWrap(true);
        expl->setText(env(explKey));
        // The switch stands after the whole title.
        title->resize(qMax(title->width(), GetTextWidth(title, title->text())), title->height());
        MakeRowSwitch(sw, content, title->geometry());
        connect(sw, &Switch::clicked, this, slot, Qt::UniqueConnection);
    };
    row(ui->m_base_pansor_lbl3, ui->m_base_pansor_lbl3_sub1, ui->m_base_pansor_lbl3_sub2,
        bar->geometry().bottom() + k(30), 9071, 9072, 42, m_switch_auto_pen_thick,
        &EnvSetDlg::slot_switch_auto_pen_thick);
    // Worked out once and used twice: the double-click row and the project row both start here.
    // The first is hidden, so the second takes its place without a gap.
    const int below = ui->m_base_pansor_lbl3_sub2->geometry().bottom() + k(35);
    row(ui->m_base_pansor_lbl4, ui->m_base_pansor_lbl4_sub1, ui->m_base_pansor_lbl4_sub2, below, 9090, 9091,
        20, m_switch_dclick_toolbar, &EnvSetDlg::slot_switch_dclick_toolbar);
    // The row is built in full and then hidden, so its switch exists for code that uses the
    // member. The casts are needed because a braced list must have a single type, and labels and a
    // switch differ. resetButtonTop skips the four, as they are hidden.
    for (QWidget* wdg :
         {static_cast<QWidget*>(ui->m_base_pansor_lbl4), static_cast<QWidget*>(ui->m_base_pansor_lbl4_sub1),
          static_cast<QWidget*>(ui->m_base_pansor_lbl4_sub2), static_cast<QWidget*>(m_switch_dclick_toolbar)})
        wdg->hide();

    ui->m_base_pansor_lbl5->setStyleSheet(white);
    ui->m_base_pansor_lbl5->setGeometry(k(15), below, k(200), k(24));
    ui->m_base_pansor_lbl5->setText(env(9125));
    QComboBox* project = ui->m_base_pansor_project_cbx;
    project->setGeometry(k(15), ui->m_base_pansor_lbl5->geometry().bottom() + k(5), k(260), k(23));
    project->setItemDelegate(new QStyledItemDelegate(project));
    project->setStyleSheet(combo);
    connect(project, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_baseproject_IndexChanged);
    // The index goes into ProjectOpen unchanged, so swapping these two entries would change what a
    // stored value means.
    FillCombo(project, {env(9126), env(9127)});
    m_is_page_building = false;

    QPushButton* init = ui->m_base_pansor_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    // The same order as on the common page: first the size, then the position, which depends on
    // the height, and the final width after the text is known.
    init->setGeometry(k(15), 0, k(160), k(22));
    init->move(k(15), resetButtonTop(content, init, k(15), k(15)));
    init->setText(env(9073));
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_pansor_init);
    init->resize(qMax(init->width(), GetTextWidth(init, init->text())) + k(16), init->height());
    content->setMinimumHeight(init->geometry().bottom() + k(20));
    qDebug() << "Set_Base_PansorMode_Scrollarea | m_base_pansor_sa |  geo : "
             << ui->m_base_pansor_sa->geometry();
    qDebug() << "Set_Base_PansorMode_Scrollarea | m_base_pansor_sa_content geo : " << content->geometry();
}

// The choice is passed on as a signal and not stored here. An index for which the rule gives a
// negative value is dropped without a signal.
void EnvSetDlg::slot_cbx_basepage_IndexChanged(int idx)
{
    if (m_is_page_building)
        return;
    qDebug() << "call slot_cbx_basepage_IndexChanged() | idx : " << idx;
    const int value = envrules::basePageFor(idx);
    if (value >= 0)
        emit sig_BasePage(value);
}

// The six positions are stored as 1 to 6: index 2 stores 3. The value is stored before it is
// announced, so a receiver that reads the settings already finds the new one.
void EnvSetDlg::slot_cbx_toolbar_IndexChanged(int idx)
{
    if (m_is_page_building)
        return;
    qDebug() << "call slot_cbx_toolbar_IndexChanged() | idx : " << idx;
    if (idx < 0 || idx > 5)
        return;
    m_settings->setLayoutOption(&ConfigInfo::menu_location, idx + 1);
    emit sig_MenuLoation(idx + 1);
}

void EnvSetDlg::slot_cbx_baseproject_IndexChanged(int idx)
{
    // The check keeps the entry selected while the page is filled from overwriting the stored
    // choice.
    if (!m_is_page_building)
        m_settings->setBoardOption(&ConfigInfo::ProjectOpen, idx);
}

void EnvSetDlg::slot_switch_auto_pen_thick(bool flag)
{
    SwitchChanged(SwitchRow::AutoPenThick, flag);
}

void EnvSetDlg::slot_switch_dclick_toolbar(bool flag)
{
    SwitchChanged(SwitchRow::DoubleClickBar, flag);
}

// ---- window-mode page -------------------------------------------------------------

void EnvSetDlg::Set_Base_WindowMode_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Base_WindowMode_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_base_windowmode_sa_content;
    ui->m_base_windowmode_sa->setGeometry(x, y, w, h);
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_base_windowmode_sa, content, true);
    const QString combo = GetStyle_ComboBox(m_font_family, 11, k(17), true);
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    const QString sub = GetStyle_SubLabel(m_font_family, 11);

    QLabel* title = ui->m_base_windowmode_lbl1;
    title->setStyleSheet(white);
    title->setGeometry(k(15), k(20), k(140), k(24));
    title->setText(env(9061));
    ui->m_base_windowmode_lbl1_sub1->setStyleSheet(sub);
    ui->m_base_windowmode_lbl1_sub1->setGeometry(k(15), title->geometry().bottom() + k(5), k(68), k(19));
    ui->m_base_windowmode_lbl1_sub1->setText(env(9022));
    ui->m_base_windowmode_lbl1_sub2->setStyleSheet(sub);
    ui->m_base_windowmode_lbl1_sub2->setGeometry(
        k(15), ui->m_base_windowmode_lbl1_sub1->geometry().bottom() + k(5), k(374), k(63));
    ui->m_base_windowmode_lbl1_sub2->setWordWrap(true);
    ui->m_base_windowmode_lbl1_sub2->setText(env(9062));
    // The title gets its full text width before the switch is made, because MakeRowSwitch starts
    // from the title's right edge. In the other order a long translation would run under the
    // switch.
    title->resize(qMax(title->width(), GetTextWidth(title, title->text())), title->height());
    MakeRowSwitch(m_switch_auto_total_remover, content, title->geometry());
    // A second layout finds the same switch again; the unique connection keeps the slot from being
    // attached twice.
    connect(m_switch_auto_total_remover, &Switch::clicked, this, &EnvSetDlg::slot_switch_auto_total_remover,
            Qt::UniqueConnection);

    QLabel* laser = ui->m_base_windowmode_laser_showtime_lbl;
    laser->setStyleSheet(white);
    // Hangs below the explanation, which has a fixed height. A longer explanation is cut off
    // rather than pushing this row down.
    laser->setGeometry(k(15), ui->m_base_windowmode_lbl1_sub2->geometry().bottom() + k(35), k(211), k(24));
    laser->setText(env(9119));
    MakeHelpButton(ui->m_base_windowmode_laser_showtime_help_btn,
                   QPoint(laser->geometry().right() + k(5), laser->y() + k(2)), 9120);
    QComboBox* time = ui->m_base_windowmode_laser_showtime_cbx;
    time->setGeometry(k(15), laser->geometry().bottom() + k(5), k(63), k(23));
    time->setItemDelegate(new QStyledItemDelegate(time));
    time->setStyleSheet(combo);
    connect(time, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_laser_showtime_IndexChanged);
    // Entry 0 is 2 seconds and entry 58 is 60. slot_cbx_laser_showtime_IndexChanged relies on this
    // start and on the steps of one when it turns an index back into seconds.
    for (int s = 2; s <= 60; ++s)
        time->addItem(QString::number(s));
    ui->m_base_windowmode_laser_showtime_sec_lbl->setStyleSheet(sub);
    ui->m_base_windowmode_laser_showtime_sec_lbl->setGeometry(time->geometry().right() + k(10),
                                                              time->y() + k(2), k(19), k(19));
    ui->m_base_windowmode_laser_showtime_sec_lbl->setText(env(9049));

    QPushButton* init = ui->m_base_windowmode_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    init->setGeometry(k(15), 0, k(170), k(22));
    // Placed after everything else on the page, because resetButtonTop looks for the lowest
    // control that is there at the time of the call.
    init->move(k(15), resetButtonTop(content, init, k(15), k(15)));
    init->setText(env(9065));
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_windowmode_init);
    init->resize(qMax(init->width(), GetTextWidth(init, init->text())) + k(16), init->height());
    content->setMinimumHeight(init->geometry().bottom() + k(15));
    qDebug() << "Set_Base_WindowMode_Scrollarea | m_base_windowmode_sa |  geo : "
             << ui->m_base_windowmode_sa->geometry();
    qDebug() << "Set_Base_WindowMode_Scrollarea | m_base_windowmode_sa_content geo : " << content->geometry();
}

void EnvSetDlg::slot_switch_auto_total_remover(bool flag)
{
    SwitchChanged(SwitchRow::AutoTotalRemover, flag);
}

// Turns the index back into seconds: the list starts at 2, so index 3 means 5 seconds. If the
// start of the list changes, this 2 has to change with it.
void EnvSetDlg::slot_cbx_laser_showtime_IndexChanged(int idx)
{
    emit sig_LaserShowTime(idx + 2);
}

void EnvSetDlg::slot_switch_auto_pen_swap(bool flag)
{
    qDebug() << "call slot_switch_auto_pen_swap() | flag : " << flag;
    // Nothing is stored as long as the switch doesn't exist.
    if (m_switch_auto_pen_swap)
        m_settings->setBoardOption(&ConfigInfo::winmode_auto_pen_swap, flag);
}
