// The recording pages: devices and options.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "settings/SettingsController.h"
#include "settings/dialog/SvgButtonIcon.h"
#include "settings/rules/SettingsRules.h"
#include "toolbar/controls/Switch.h"
#include "ui_EnvSetDlg.h"

#include <QDebug>
#include <QFileDialog>
#include <QMessageBox>
#include <QStyledItemDelegate>

// ---- recording device page ------------------------------------------------------

void EnvSetDlg::Set_Rec_Device_Scrollarea(int x, int y, int w, int h)
{
    // Builds the device page from top to bottom. Each row takes its y from the geometry of the row
    // above, so changing one height or gap moves everything below it. QRect::bottom() and right()
    // name the last pixel inside the rectangle, which is why some sums here add 1. The values of
    // the combos and switches are not loaded from the settings in this method.
    qDebug() << "call Set_Rec_Device_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_rec_device_sa_content;
    ui->m_rec_device_sa->setGeometry(x, y, w, h);
    // The content is narrower than the scroll area by k(2) + k(3). Everything aligned to the right
    // edge below is measured from content->width(), not from w.
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_rec_device_sa, content, true);
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    const QString sub = GetStyle_SubLabel(m_font_family, 11);
    const QString combo = GetStyle_ComboBox(m_font_family, 11, k(17), true);
    // A combo popup follows the item rules of a style sheet only with a QStyledItemDelegate, so
    // each combo gets its own. The combo is the delegate's parent and deletes it.
    auto styleCombo = [&](QComboBox* c) {
        c->setItemDelegate(new QStyledItemDelegate(c));
        c->setStyleSheet(combo);
    };

    QLabel* micTitle = ui->m_rec_device_lbl1;
    micTitle->setStyleSheet(white);
    micTitle->setGeometry(k(15), k(20), k(270), k(24));
    micTitle->setText(env(9015));
    // While this flag is true slot_cbx_device_mic_IndexChanged returns at once, so clearing and
    // filling the list cannot send out a device nobody picked.
    m_is_page_building = true;
    QComboBox* mic = ui->m_rec_device_mic_cbx;
    mic->setGeometry(k(15), micTitle->geometry().bottom() + k(5), k(300), k(23));
    styleCombo(mic);
    mic->clear();
    // The cfg(428) entry comes before the real devices. The slot compares against this same text
    // to decide that no microphone controls are needed, so both places must use the same key.
    mic->addItem(cfg(428));
    for (const QString& name : qAsConst(m_device_mic))
        mic->addItem(name);
    if (mic->count() > 0)
        mic->setCurrentIndex(0);
    connect(mic, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_device_mic_IndexChanged);
    m_is_page_building = false;
    QComboBox* rate = ui->m_rec_device_bitrate_cbx;
    rate->setGeometry(k(15), mic->geometry().bottom() + k(5), k(114), k(23));
    styleCombo(rate);
    // Filled before it is connected. The first item added to an empty combo moves the index from
    // -1 to 0, and the slot has no building guard, so a connected slot could store 0 as the bit
    // rate.
    FillCombo(rate, envrules::splitItems(env(9023)));
    connect(rate, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_device_bitrate_IndexChanged);

    QProgressBar* level = ui->m_rec_device_mic_pbar;
    // The bar starts k(15) after the title and ends k(30) short of the content's right edge. With
    // k(n) = n and a content width of 600, the title's right() is 284, the bar starts at 299 and
    // is 600 - 284 - 45 = 271 wide, so it stops at 570.
    const int levelX = micTitle->geometry().right() + k(15);
    level->setGeometry(levelX, micTitle->geometry().center().y() - k(3),
                       content->width() - micTitle->geometry().right() - k(30) - k(15), k(10));
    level->setRange(0, 100);
    level->setValue(0);
    level->setTextVisible(false);
    QPushButton* test = ui->m_rec_device_test_btn;
    test->setText(QString());
    // Right-aligned with the level bar: right() is the last pixel inside, so the + 1 makes both
    // end on the same pixel. The button is centred vertically on the microphone combo, so both
    // must be placed before it.
    test->setGeometry(level->geometry().right() - k(46) + 1, mic->geometry().center().y() - k(22) / 2, k(46),
                      k(22));
    connect(test, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_mic_test);
    QProgressBar* progress = ui->m_rec_device_test_pbar;
    // Laid out from right to left: the bar's x comes from the test button, and the message label
    // below takes its x from the bar.
    progress->setGeometry(test->x() - k(15) - k(182), test->geometry().center().y() - k(5), k(182), k(10));
    progress->setRange(0, 5);
    progress->setValue(0);
    progress->setTextVisible(false);
    ui->m_rec_device_rec_msg_lbl->setGeometry(progress->x(), progress->geometry().bottom() + k(10), k(243),
                                              k(24));
    ui->m_rec_device_rec_msg_lbl->setText(env(9026));
    // The list starts on the cfg(428) entry and the slot was kept quiet during the fill, so the
    // matching state is set by hand here.
    Set_Mic_Control(false);

    QLabel* pcTitle = ui->m_rec_device_lbl2;
    pcTitle->setStyleSheet(white);
    pcTitle->setGeometry(k(15), rate->geometry().bottom() + k(25), k(185), k(24));
    pcTitle->setText(env(9016));
    ui->m_rec_device_lbl2_sub1->setStyleSheet(sub);
    ui->m_rec_device_lbl2_sub1->setGeometry(k(15), pcTitle->geometry().bottom() + k(5), k(68), k(19));
    ui->m_rec_device_lbl2_sub1->setText(env(9022));
    // Widened to its text before MakeRowSwitch reads the geometry. A long translation would
    // otherwise run past the rectangle that the switch is placed by.
    pcTitle->resize(qMax(pcTitle->width(), GetTextWidth(pcTitle, pcTitle->text())), pcTitle->height());
    MakeRowSwitch(m_switch_pcsound_rec, content, pcTitle->geometry());
    // UniqueConnection keeps a repeated run of this method from connecting the same switch twice,
    // which would handle one click two times.
    connect(m_switch_pcsound_rec, &Switch::clicked, this, &EnvSetDlg::slot_switch_pcsound_rec,
            Qt::UniqueConnection);
    QLabel* line = ui->m_rec_device_horizontal_lbl;
    line->setText(QString());
    line->setStyleSheet(QStringLiteral("QLabel {background-color: rgba(102,102,102,255);}"));
    // qMax keeps the line at least one pixel high when k(1) comes out as 0.
    line->setGeometry(k(15), ui->m_rec_device_lbl2_sub1->geometry().bottom() + k(15),
                      content->width() - k(30), qMax(1, k(1)));

    QLabel* camTitle = ui->m_rec_device_lbl3;
    camTitle->setStyleSheet(white);
    camTitle->setGeometry(k(15), line->geometry().bottom() + k(15), k(270), k(24));
    camTitle->setText(env(9017));
    QComboBox* cam = ui->m_rec_device_camera_cbx;
    cam->setGeometry(k(15), camTitle->geometry().bottom() + k(5), k(300), k(23));
    styleCombo(cam);
    // The names go in before the slot is connected, so filling the list neither emits
    // sig_SetCameraDevice nor touches the resolution list.
    for (const QString& name : qAsConst(m_device_cam))
        cam->addItem(name);
    connect(cam, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_device_camera_IndexChanged);
    // Left empty here, because its items depend on the camera: GetCameraSupportResolutions fills
    // it for one camera name.
    QComboBox* res = ui->m_rec_device_resoluton_cbx;
    res->setGeometry(cam->geometry().right() + k(10), cam->y(), k(121), k(23));
    styleCombo(res);
    connect(res, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_device_resolution_IndexChanged);
    ui->m_rec_device_lbl4->setStyleSheet(sub);
    ui->m_rec_device_lbl4->setGeometry(res->x(), camTitle->y(), k(121), k(24));
    ui->m_rec_device_lbl4->setText(env(9018));

    QLabel* shapeTitle = ui->m_rec_device_lbl5;
    shapeTitle->setStyleSheet(white);
    shapeTitle->setGeometry(k(15), cam->geometry().bottom() + k(20), k(270), k(24));
    shapeTitle->setText(env(9019));
    QComboBox* shape = ui->m_rec_device_camera_shape_cbx;
    shape->setGeometry(k(15), shapeTitle->geometry().bottom() + k(5), k(180), k(23));
    styleCombo(shape);
    // The order of these items must match the shapes table in ChangeStyle_CameraShape, since the
    // row number picks the table entry. Filled before connecting, as the slot would store the
    // shape and emit a signal.
    FillCombo(shape, envrules::splitItems(env(9025)));
    connect(shape, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_device_shape_IndexChanged);
    ui->m_rec_device_preview_lbl->setText(QString());
    // Only the position is set here. ChangeStyle_CameraShape gives the label its size, so it has
    // to run before the label's bottom is read for the reset button below. It also has to follow
    // the filling of the camera list, because the picture depends on whether that list is empty.
    ui->m_rec_device_preview_lbl->move(k(15), shape->geometry().bottom() + k(10));
    ChangeStyle_CameraShape();
    ui->m_rec_device_lbl6->setStyleSheet(white);
    ui->m_rec_device_lbl6->setGeometry(k(15) + k(200), shapeTitle->y(), k(200), k(24));
    ui->m_rec_device_lbl6->setText(env(9027));
    QLabel* real = ui->m_rec_device_real_cam_lbl;
    real->setGeometry(k(15) + k(200), shape->geometry().bottom() + k(10), k(168), k(95));
    GetStyle_PreviewMsgLabel();
    real->installEventFilter(this);

    QPushButton* init = ui->m_rec_device_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    // On a page shorter than its controls (200 % on a 1080-line screen) the
    // button goes under the camera test and the page scrolls.
    const int below = qMax(real->geometry().bottom(), ui->m_rec_device_preview_lbl->geometry().bottom());
    // The button sits at the page bottom unless the controls reach further down. With k(n) = n,
    // height 420 and below = 400, the choice is between 420 - 37 = 383 and 415, so it goes to 415.
    // Its bottom is then 436, and the minimum height set below becomes 451, more than the 420 of
    // the page.
    init->setGeometry(k(15), qMax(content->height() - k(22) - k(15), below + k(15)), k(140) + k(16), k(22));
    init->setText(env(9020));
    // Grows for a longer translation, with k(16) kept as room around the text, and never shrinks
    // below the width set above.
    init->resize(qMax(init->width(), GetTextWidth(init, init->text()) + k(16)), init->height());
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_rec_device_init);
    // Must come after the button has its final place, as the button is the lowest control of the
    // page.
    content->setMinimumHeight(init->geometry().bottom() + k(15));
    qDebug() << "Set_Rec_Device_Scrollarea | m_rec_device_sa |  geo : " << ui->m_rec_device_sa->geometry();
    qDebug() << "Set_Rec_Device_Scrollarea | m_rec_device_sa_content geo : " << content->geometry();
}

void EnvSetDlg::slot_cbx_device_mic_IndexChanged(int idx)
{
    // Also covers the index -1 that clear() reports. Its item text is empty, which differs from
    // cfg(428) and would otherwise switch the microphone controls on.
    if (m_is_page_building)
        return;
    qDebug() << "call slot_cbx_device_mic_IndexChanged | idx : " << idx;
    const QString t = ui->m_rec_device_mic_cbx->itemText(idx);
    // Decided by text and not by row, so it holds wherever the cfg(428) entry stands in the list.
    // The controls are set before the signal goes out.
    Set_Mic_Control(t != cfg(428));
    emit sig_SetMicDevice(t);
}

void EnvSetDlg::slot_cbx_device_bitrate_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_device_bitrate_IndexChanged | idx : " << idx;
    // The row number itself is stored, not a rate. Rows past 4 and the -1 of an emptied list leave
    // the setting alone.
    if (idx >= 0 && idx <= 4)
        m_settings->setCaptureOption(&ConfigInfo::AudioBitRate, idx);
}

void EnvSetDlg::slot_cbx_device_camera_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_device_camera_IndexChanged | idx : " << idx;
    const QString name = ui->m_rec_device_camera_cbx->itemText(idx);
    // Choosing another camera ends a running test by dropping the flag, before the new device is
    // announced.
    if (m_is_cam_test_running) {
        qDebug() << "call CamThreadStop()";
        m_is_cam_test_running = false;
    }
    // An emptied list reports index -1 with an empty name, and then neither the device nor the
    // resolutions change.
    if (!name.isEmpty()) {
        emit sig_SetCameraDevice(name);
        // These two calls belong together and in this order. The first raises
        // m_camera_resolution_combo_working and fills the list, the second selects the stored size
        // and lowers the flag. Without the second, the resolution slot would go on ignoring the
        // user's choices.
        GetCameraSupportResolutions(name);
        SetIndex_CamreaResolution_cbx(m_config_info->rec_videoratio);
    }
}

void EnvSetDlg::GetCameraSupportResolutions(QString cam_name)
{
    // Raised here and lowered only in SetIndex_CamreaResolution_cbx, also when the camera is
    // unknown and the method returns early. The caller must therefore make that call next. Until
    // then the index changes caused by clear() and addItem() are not stored.
    m_camera_resolution_combo_working = true;
    qDebug() << "call GetCameraSupportResolutions | cam_name : " << cam_name;
    const QStringList names = envrules::splitItems(env(9024));
    QComboBox* res = ui->m_rec_device_resoluton_cbx;
    res->clear();
    // A camera without an entry in the map leaves the resolution list empty.
    const auto it = m_device_cam_map.constFind(cam_name);
    if (it == m_device_cam_map.constEnd())
        return;
    // The names and supported[] run in parallel by position, and sizes the camera lacks are
    // skipped. A combo row is therefore not a size index: if only 0 and 2 are supported, row 1
    // shows names[2]. That is why other methods go back from the text through resolutionIndexFor.
    for (int i = 0; i < CamDeviceInfo::kSizeCount; ++i)
        if (it->supported[i] && i < names.size())
            res->addItem(names[i]);
}

void EnvSetDlg::SetIndex_CamreaResolution_cbx(int rec_video_ratio)
{
    qDebug() << "call SetIndex_CamreaResolution_cbx | rec_video_ratio : " << rec_video_ratio;
    QComboBox* res = ui->m_rec_device_resoluton_cbx;
    // A value outside 0 to 7 selects the first row, if there is one. A valid value that this
    // camera does not offer matches no row in the loop below, and the selection stays as it was.
    if (rec_video_ratio < 0 || rec_video_ratio > 7) {
        if (res->count() > 0)
            res->setCurrentIndex(0);
    } else {
        for (int i = 0; i < res->count(); ++i)
            if (envrules::resolutionIndexFor(res->itemText(i)) == rec_video_ratio) {
                res->setCurrentIndex(i);
                break;
            }
    }
    // Lowered only after the selection is made. Earlier, setCurrentIndex would run the resolution
    // slot as if the user had chosen, storing the value and perhaps opening the 1080P message.
    m_camera_resolution_combo_working = false;
}

void EnvSetDlg::slot_cbx_device_resolution_IndexChanged(int idx)
{
    const QString t = ui->m_rec_device_resoluton_cbx->itemText(idx);
    qDebug() << "call slot_cbx_device_resolution_IndexChanged | idx : " << idx << " | sel_text : " << t
             << " | m_camera_resolution_combo_working :" << m_camera_resolution_combo_working;
    // Changes made while a list is being filled end here, so they neither overwrite rec_videoratio
    // nor open a message box.
    if (m_camera_resolution_combo_working || m_is_filling)
        return;
    // The size index is found from the text, because the rows depend on what the camera supports.
    // A text with no match gives a negative result and is not stored.
    const int i = envrules::resolutionIndexFor(t);
    if (i >= 0)
        m_settings->setCaptureOption(&ConfigInfo::rec_videoratio, i);
    // Tested on the displayed text, so the names in env(9024) must keep the letters 1080P for this
    // message to appear. It opens after the choice has been stored and does not undo it.
    if (t.contains(QLatin1String("1080P")))
        QMessageBox::information(this, QStringLiteral("Infomation"), cfg(426), QMessageBox::Ok);
}

void EnvSetDlg::slot_cbx_device_shape_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_device_shape_IndexChanged | idx : " << idx;
    // Rows count from 0 but shapes from 1. Row 2 is stored as 3, and ChangeStyle_CameraShape reads
    // shapes[3 - 1], the 16:9 picture. The index -1 stops here and never becomes shape 0.
    if (idx < 0 || idx > 5)
        return;
    // Set before the redraw, since ChangeStyle_CameraShape takes the shape from this member and
    // not from an argument.
    m_camera_shape = idx + 1;
    ChangeStyle_CameraShape();
    m_settings->setCaptureOption(&ConfigInfo::rec_preview_shape, idx + 1);
    emit sig_Change_CamShape(idx + 1);
}

void EnvSetDlg::ChangeStyle_CameraShape()
{
    qDebug() << "call ChangeStyle_CameraShape";
    struct Shape {
        const char* picture;
        int w;
    };
    // Each width goes with the fixed height of 95 used below. For 16:9 that is 95 * 16 / 9 =
    // 168.9, kept as 168. A new shape needs an entry here, wider range checks here and in the
    // shape slot, and an item in env(9025) at the same position.
    static const Shape shapes[6] = {{"cam_circle_1_1", 95}, {"cam_rect_1_1", 95},  {"cam_rect_16_9", 168},
                                    {"cam_rect_4_3", 126},  {"cam_rect_9_16", 53}, {"cam_rect_3_4", 72}};
    // Guards the table access below. With any other value the label keeps its present size and
    // picture.
    if (m_camera_shape < 1 || m_camera_shape > 6)
        return;
    const Shape& s = shapes[m_camera_shape - 1];
    QLabel* label = ui->m_rec_device_preview_lbl;
    label->setStyleSheet(QStringLiteral("QLabel {background: transparent; }"));
    // Resized before the picture is made, because the pixmap is drawn at the label's own size.
    label->resize(k(s.w), k(95));
    // An empty camera list selects the variant ending in _none, for example
    // :/Env/cam_rect_4_3_none. The list is read at the moment of the call, so a later change to it
    // needs another call to show.
    const QString path =
        QStringLiteral(":/Env/%1%2")
            .arg(QLatin1String(s.picture))
            .arg(ui->m_rec_device_camera_cbx->count() > 0 ? QString() : QStringLiteral("_none"));
    label->setPixmap(iUtil::GetSvgPixmap(path, label->size(), QPoint(0, 0), label->size()));
}

void EnvSetDlg::slot_switch_pcsound_rec(bool flag)
{
    // The signal follows only if SwitchChanged returns true for this row.
    if (SwitchChanged(SwitchRow::PcSound, flag))
        emit sig_PCSound(flag);
}

void EnvSetDlg::CamThreadStop()
{
    qDebug() << "call CamThreadStop()";
    // Only the flag changes here; the method does not wait for anything to finish.
    m_is_cam_test_running = false;
}

QString EnvSetDlg::GetMicName() const
{
    // With no device chosen this returns the cfg(428) text, not an empty string, so callers have
    // to compare against that entry.
    return ui->m_rec_device_mic_cbx->currentText();
}

QString EnvSetDlg::GetCamName() const
{
    // Empty when the list has no current item, the case in which GetCamIndex returns -1.
    return ui->m_rec_device_camera_cbx->currentText();
}

int EnvSetDlg::GetCamIndex() const
{
    return ui->m_rec_device_camera_cbx->currentIndex();
}

bool EnvSetDlg::IsCheckedPCSoundRec() const
{
    // The switch exists only once its page has been built. Before that the null check makes the
    // answer false.
    return m_switch_pcsound_rec && m_switch_pcsound_rec->isChecked();
}

bool EnvSetDlg::IsCheckedAutoExit() const
{
    // This switch belongs to the option page, not the device page, so the answer is false until
    // Set_Rec_Option_Scrollarea has run.
    return m_switch_autoexit && m_switch_autoexit->isChecked();
}

bool EnvSetDlg::IsCameraAvailable() const
{
    // One listed camera with at least one supported size is enough. A camera that is listed but
    // has no entry in the map does not count, so a filled camera list can still give false.
    for (const QString& name : m_device_cam) {
        const auto it = m_device_cam_map.constFind(name);
        if (it == m_device_cam_map.constEnd())
            continue;
        for (bool s : it->supported)
            if (s)
                return true;
    }
    return false;
}

int EnvSetDlg::GetClosestValue(const QList<int>& list, int value)
{
    // An empty list is only logged. The call below still runs, so its result decides what the
    // caller receives.
    if (list.isEmpty())
        qWarning() << "List is empty.";
    return envrules::closestValue(list.toVector(), value);
}

// ---- recording option page --------------------------------------------------------

void EnvSetDlg::Set_Rec_Option_Scrollarea(int x, int y, int w, int h)
{
    // Builds the option page in one downward chain, each row starting from the bottom of the one
    // before. With k(n) = n the format title covers 20 to 43, its combo starts at 48 and ends at
    // 70, and the quality title follows at 90. A row added in the middle must pass its own bottom
    // on to the next.
    qDebug() << "call Set_Rec_Option_Scrollarea()";
    QWidget* content = ui->m_rec_option_sa_content;
    ui->m_rec_option_sa->setGeometry(x, y, w, h);
    content->setGeometry(0, 0, w - k(2) - k(3), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_rec_option_sa, content, true);
    const QString white = GetStyle_WhiteLabel(m_font_family, 13);
    const QString sub = GetStyle_SubLabel(m_font_family, 11);
    const QString combo = GetStyle_ComboBox(m_font_family, 11, k(17), true);
    auto styleCombo = [&](QComboBox* c) {
        c->setItemDelegate(new QStyledItemDelegate(c));
        c->setStyleSheet(combo);
    };
    // The two measures differ: top is already in scaled pixels, while width is unscaled and goes
    // through k() here. Passing k(150) as the width would scale it twice.
    auto title = [&](QLabel* l, int top, int width, int key) {
        l->setStyleSheet(white);
        l->setGeometry(k(15), top, k(width), k(24));
        l->setText(env(key));
        // What sits beside a title is placed after it: the title holds its text.
        l->resize(qMax(l->width(), GetTextWidth(l, l->text())), l->height());
    };
    // Reads the title's geometry, so it must be called after title() has widened the label to its
    // text.
    auto helpRight = [&](QPushButton* b, QLabel* t, int key) {
        MakeHelpButton(b, QPoint(t->geometry().right() + k(5), t->y() + k(2)), key);
    };

    // Format.
    title(ui->m_rec_option_ext_lbl1, k(20), 150, 9128);
    helpRight(ui->m_rec_option_ext_help_btn, ui->m_rec_option_ext_lbl1, 9130);
    QComboBox* ext = ui->m_rec_option_ext_cbx;
    ext->setGeometry(k(15), ui->m_rec_option_ext_lbl1->geometry().bottom() + k(5), k(100), k(23));
    styleCombo(ext);
    // Filled before connecting, since the slot stores whatever index it gets without a check.
    FillCombo(ext, envrules::splitItems(env(9129)));
    connect(ext, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_rec_ext_IndexChanged);
    QLabel* link = ui->m_rec_option_ext_helplink;
    link->setStyleSheet(white);
    link->setGeometry(ext->geometry().right() + k(10), ext->y(), k(200), k(23));
    link->setTextFormat(Qt::RichText);
    // Both values go into one arg() call, which replaces %1 and %2 in a single pass, so a percent
    // sequence inside the address is not taken for a placeholder. The caption is escaped because
    // the label shows rich text, where < or & would be read as markup.
    link->setText(
        QStringLiteral("<a href=\"%1/\"><span style=\"color:white;\">%2</span></a>")
            .arg(SiteAddress() + QStringLiteral("/theme/basic/format.php"), cfg(430).toHtmlEscaped()));
    connect(link, &QLabel::linkActivated, this, &EnvSetDlg::slot_label_exthelplink);
    // The casts give the list a single element type; with different pointer types the loop's
    // braced list could not be deduced.
    for (QWidget* wdg : {static_cast<QWidget*>(ui->m_rec_option_ext_lbl1), static_cast<QWidget*>(ext),
                         static_cast<QWidget*>(link), static_cast<QWidget*>(ui->m_rec_option_ext_help_btn)})
        wdg->show();

    // Quality.
    title(ui->m_rec_option_quality_lbl1, ext->geometry().bottom() + k(20), 180, 9030);
    helpRight(ui->m_rec_option_quality_help1_btn, ui->m_rec_option_quality_lbl1, 9031);
    QComboBox* quality = ui->m_rec_option_quality_cbx;
    quality->setGeometry(k(15), ui->m_rec_option_quality_lbl1->geometry().bottom() + k(5), k(200), k(23));
    styleCombo(quality);
    // The row is not what gets stored: the slot translates it through videoQualityFor, so the item
    // order in env(9032) and that mapping must agree.
    FillCombo(quality, envrules::splitItems(env(9032)));
    connect(quality, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_rec_quality_IndexChanged);

    // Save folder.
    title(ui->m_rec_option_save_path_lbl1, quality->geometry().bottom() + k(20), 150, 9033);
    QPushButton* folder = ui->m_rec_option_save_path_btn;
    folder->setText(QString());
    folder->setStyleSheet(
        QStringLiteral("QPushButton {background: transparent;color: rgb(255,255,255);border-radius: %1px;}")
            .arg(k(3)));
    folder->setGeometry(ui->m_rec_option_save_path_lbl1->geometry().right() + k(5),
                        ui->m_rec_option_save_path_lbl1->y(), k(24), k(24));
    setSvgIcon(folder, QStringLiteral(":/Env/rec_save_path_btn"), folder->size());
    connect(folder, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_rec_option_savepath);
    QLabel* path = ui->m_rec_option_save_path_lbl1_sub1;
    path->setStyleSheet(sub);
    // A folder name may contain characters that look like markup, and plain text shows them as
    // they are.
    path->setTextFormat(Qt::PlainText);
    path->setGeometry(k(15), ui->m_rec_option_save_path_lbl1->geometry().bottom() + k(5), k(600), k(19));
    // Besides showing the folder, this label holds the path that slot_btn_rec_option_savepath
    // opens its dialog from.
    path->setText(QString());

    auto switchRow = [&](QLabel* t, QLabel* state, int top, int width, int key, Switch*& sw,
                         void (EnvSetDlg::*slot)(bool)) {
        // The title comes first because the state label and the switch are both placed from its
        // final geometry. sw is a reference to the pointer, so MakeRowSwitch works on the dialog's
        // own member and not on a copy, and the connect below uses whatever the member then holds.
        title(t, top, width, key);
        state->setStyleSheet(sub);
        state->setGeometry(k(15), t->geometry().bottom() + k(5), k(68), k(19));
        state->setText(env(9022));
        MakeRowSwitch(sw, content, t->geometry());
        connect(sw, &Switch::clicked, this, slot, Qt::UniqueConnection);
    };
    switchRow(ui->m_rec_option_filename_lbl1, ui->m_rec_option_filename_lbl1_sub1,
              path->geometry().bottom() + k(20), 250, 9034, m_switch_input_filename_before_rec,
              &EnvSetDlg::slot_switch_input_filename_before_rec);
    // Kept so that the separator can be placed from the file name row. The watermark row is built
    // at this height and then hidden, and measuring from it would leave an empty gap.
    const int fileBottom = ui->m_rec_option_filename_lbl1_sub1->geometry().bottom();
    switchRow(ui->m_rec_option_watermark_lbl1, ui->m_rec_option_watermark_lbl1_sub1, fileBottom + k(20), 250,
              9035, m_switch_watermark, &EnvSetDlg::slot_switch_watermark);
    ui->m_rec_option_watermark_lbl1->hide();
    ui->m_rec_option_watermark_lbl1_sub1->hide();
    m_switch_watermark->hide();
    QLabel* line1 = ui->m_rec_option_horizontal_lbl1;
    line1->setText(QString());
    line1->setStyleSheet(QStringLiteral("QLabel {background-color: rgba(102,102,102,255);}"));
    line1->setGeometry(k(15), fileBottom + k(15), content->width() - k(30), qMax(1, k(1)));

    // Cursor highlight.
    switchRow(ui->m_rec_option_cursor_lbl1, ui->m_rec_option_cursor_lbl1_sub1,
              line1->geometry().bottom() + k(15), 220, 9036, m_switch_cursor, &EnvSetDlg::slot_switch_cursor);
    QLabel* desc = ui->m_rec_option_cursor_lbl1_sub2;
    desc->setStyleSheet(sub);
    desc->setWordWrap(true);
    desc->setGeometry(k(15), ui->m_rec_option_cursor_lbl1_sub1->geometry().bottom() + k(5), k(600), k(40));
    desc->setText(env(9037));
    QLabel* sampleCap = ui->m_rec_option_cursor_lbl2;
    sampleCap->setGeometry(k(15), desc->geometry().bottom() + k(10), k(150), k(24));
    sampleCap->setText(env(9038));
    QLabel* square = ui->m_rec_option_cursor_back_lbl;
    square->setText(QString());
    square->setGeometry(k(15), sampleCap->geometry().bottom() + k(5), k(100), k(100));
    square->setStyleSheet(QStringLiteral("QLabel {background: transparent;border-radius: %1px;}").arg(k(5)));
    square->setPixmap(
        iUtil::GetSvgPixmap(QStringLiteral(":/Env/baduk"), square->size(), QPoint(0, 0), square->size()));
    // Created only once, and owned by the square through setParent. A later run keeps the existing
    // label, with the size, colour and radius it had.
    if (!m_effect_label) {
        m_effect_label = new EffectLabel();
        m_effect_label->setParent(square);
        m_effect_label->setGeometry(0, 0, k(100), k(100));
        m_effect_label->setAttribute(Qt::WA_TranslucentBackground);
        m_effect_label->setText(QString());
        m_effect_label->m_color = m_highlight_sample_color;
        m_effect_label->m_radius = k(20) / 2;
        m_effect_label->m_dpi_ratio = m_dpi_ratio;
        m_effect_label->raise();
    }
    QLabel* pointer = ui->m_rec_option_cursor_sample_lbl;
    // Made a child of the square, so its position is counted from the square's corner: with k(n) =
    // n it lies at 50, 50, the middle of the 100 by 100 picture.
    pointer->setParent(square);
    pointer->setText(QString());
    pointer->setGeometry(square->width() / 2, square->height() / 2, k(14), k(20));
    pointer->setPixmap(iUtil::GetSvgPixmap(QStringLiteral(":/Env/sample_cursor"), pointer->size(),
                                           QPoint(0, 0), pointer->size()));
    // Raised after the effect label, which was itself raised on creation, so the pointer is drawn
    // on top of the highlight.
    pointer->raise();

    const int cx = square->geometry().right() + k(20);
    auto caption = [&](QLabel* l, int top, int key) {
        l->setGeometry(cx, top, k(70), k(24));
        l->setText(env(key));
    };
    caption(ui->m_rec_option_cursor_lbl3, square->y(), 9039);
    QSlider* size = ui->m_rec_option_cursor_slider1;
    size->setGeometry(cx + k(75), square->y(), k(128), k(25));
    // The range is set before the slot is connected, so a value that setRange has to clamp does
    // not count as a move of the slider.
    size->setRange(0, 100);
    size->setSingleStep(1);
    connect(size, &QSlider::valueChanged, this, &EnvSetDlg::slot_slider_valuechanged_cursor_size);
    ui->m_rec_option_cursor_lbl6->setGeometry(size->geometry().right() + k(10), size->y(), k(50), k(24));
    ui->m_rec_option_cursor_lbl6->setText(QStringLiteral("0%"));
    caption(ui->m_rec_option_cursor_lbl5, size->geometry().bottom() + k(10), 9041);
    QSlider* trans = ui->m_rec_option_cursor_slider2;
    trans->setGeometry(cx + k(75), ui->m_rec_option_cursor_lbl5->y(), k(128), k(25));
    trans->setRange(0, 100);
    trans->setSingleStep(1);
    connect(trans, &QSlider::valueChanged, this, &EnvSetDlg::slot_slider_valuechanged_cursor_trans);
    ui->m_rec_option_cursor_lbl7->setGeometry(trans->geometry().right() + k(10), trans->y(), k(50), k(24));
    ui->m_rec_option_cursor_lbl7->setText(QStringLiteral("0%"));
    caption(ui->m_rec_option_cursor_lbl4, trans->geometry().bottom() + k(10), 9040);
    QPushButton* color = ui->m_rec_option_color_btn;
    color->setText(QString());
    color->setGeometry(cx + k(75), ui->m_rec_option_cursor_lbl4->y(), k(25), k(25));
    color->setStyleSheet(GetStyle_ColorButton(color, true));
    connect(color, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_change_color);
    QPushButton* check = ui->m_rec_option_color_chk_btn;
    check->setCheckable(true);
    check->setGeometry(cx, color->geometry().bottom() + k(10), k(200), k(24));
    check->setText(env(9042));
    // setChecked does not emit clicked, so showing the stored value does not run
    // slot_btn_check_pen_color.
    check->setChecked(m_config_info->cursor_highlight_pen_check);
    SetPenColorCheckIcon(check, true);
    connect(check, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_check_pen_color);
    check->installEventFilter(this);
    MakeHelpButton(ui->m_rec_option_pen_help_btn, QPoint(check->geometry().right() + k(5), check->y() + k(1)),
                   9054);
    // As with the check button above, events of both sliders pass through the dialog's eventFilter
    // before the sliders see them.
    size->installEventFilter(this);
    trans->installEventFilter(this);

    QLabel* swap = ui->m_rec_option_auto_pen_swap_lbl;
    // Starts below whichever column is taller. With k(n) = n and the square at y = s, the square
    // ends at s + 99 and the check button at s + 125, so the row starts at s + 145.
    title(swap, qMax(square->geometry().bottom(), check->geometry().bottom()) + k(20), 220, 9063);
    MakeRowSwitch(m_switch_auto_pen_swap, content, swap->geometry());
    connect(m_switch_auto_pen_swap, &Switch::clicked, this, &EnvSetDlg::slot_switch_auto_pen_swap,
            Qt::UniqueConnection);
    // Placed from the switch and not from the title, so the switch must exist and have its
    // position by now.
    MakeHelpButton(ui->m_rec_option_auto_pen_swap_btn,
                   QPoint(m_switch_auto_pen_swap->geometry().right() + 1 + k(5), swap->y() + k(2)), 9064);
    QLabel* line2 = ui->m_rec_option_horizontal_lbl2;
    line2->setText(QString());
    line2->setStyleSheet(QStringLiteral("QLabel {background-color: rgba(102,102,102,255);}"));
    line2->setGeometry(k(15), swap->geometry().bottom() + k(20), content->width() - k(30), qMax(1, k(1)));

    // Automatic stop.
    m_is_page_building = true;
    QLabel* stopTitle = ui->m_rec_option_rec_autoexit_lbl1;
    title(stopTitle, line2->geometry().bottom() + k(15), 200, 9043);
    // The page operates automatic stop through m_switch_autoexit, so this combo stays out of
    // sight.
    ui->m_rec_option_rec_autoexit_cbx->hide();
    MakeRowSwitch(m_switch_autoexit, content, stopTitle->geometry());
    connect(m_switch_autoexit, &Switch::clicked, this, &EnvSetDlg::slot_switch_autoexit,
            Qt::UniqueConnection);
    QLabel* timeCap = ui->m_rec_option_rec_autoexit_lbl2;
    timeCap->setGeometry(k(15), stopTitle->geometry().bottom() + k(15), k(180), k(24));
    timeCap->setText(env(9045));
    ui->m_rec_option_rec_autoexit_help_btn->setGeometry(timeCap->geometry().right() + k(5),
                                                        timeCap->y() + k(2), k(22), k(22));
    ui->m_rec_option_rec_autoexit_help_btn->setText(QString());
    ui->m_rec_option_rec_autoexit_help_btn->setToolTip(env(9046));
    QComboBox* hour = ui->m_rec_option_rec_autoexit_hour_cbx;
    QComboBox* minute = ui->m_rec_option_rec_autoexit_min_cbx;
    QComboBox* second = ui->m_rec_option_rec_autoexit_sec_cbx;
    // One y for the whole time row. From here each control takes its x from the right edge of the
    // one before, so they have to be placed from left to right.
    const int ty = timeCap->geometry().bottom() + k(5);
    hour->setGeometry(k(15), ty, k(60), k(23));
    ui->m_rec_option_rec_autoexit_gubun_lbl1->setGeometry(hour->geometry().right(), ty, k(15), k(23));
    minute->setGeometry(ui->m_rec_option_rec_autoexit_gubun_lbl1->geometry().right(), ty, k(60), k(23));
    ui->m_rec_option_rec_autoexit_gubun_lbl2->setGeometry(minute->geometry().right(), ty, k(15), k(23));
    second->setGeometry(ui->m_rec_option_rec_autoexit_gubun_lbl2->geometry().right(), ty, k(60), k(23));
    for (QComboBox* c : {hour, minute, second})
        c->setItemDelegate(new QStyledItemDelegate(c));
    // Unlike the combos above, the three time combos are connected before they are filled. The
    // first item moves the index from -1 to 0 and calls the slot, and m_is_page_building is still
    // true then to mark the call as part of the build.
    connect(hour, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_autoexit_hour_IndexChanged);
    // Item i shows the number i, so the row index is the hour itself. The minute and second lists
    // keep the same rule with 0 to 59.
    for (int i = 0; i <= 23; ++i)
        hour->addItem(QString::number(i));
    connect(minute, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_autoexit_min_IndexChanged);
    for (int i = 0; i <= 59; ++i)
        minute->addItem(QString::number(i));
    connect(second, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_autoexit_sec_IndexChanged);
    for (int i = 0; i <= 59; ++i)
        second->addItem(QString::number(i));
    QLabel* afterCap = ui->m_rec_option_rec_autoexit_lbl3;
    afterCap->setGeometry(k(15), hour->geometry().bottom() + k(15), k(180), k(24));
    afterCap->setText(env(9050));
    QComboBox* after = ui->m_rec_option_rec_autoexit_after_cbx;
    after->setGeometry(k(15), afterCap->geometry().bottom() + k(5), k(200), k(23));
    after->setItemDelegate(new QStyledItemDelegate(after));
    connect(after, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &EnvSetDlg::slot_cbx_autoexit_after_IndexChanged);
    FillCombo(after, envrules::splitItems(env(9051)));
    // Lowered only after the last list is filled. The device page shares this flag, and leaving it
    // set would make slot_cbx_device_mic_IndexChanged ignore every choice.
    m_is_page_building = false;

    QPushButton* init = ui->m_rec_option_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    // Here the button follows the last control instead of sticking to the page bottom, and the
    // minimum height below stretches the content to hold it.
    init->setGeometry(k(15), after->geometry().bottom() + k(30), k(140) + k(16), k(22));
    init->setText(env(9052));
    init->resize(qMax(init->width(), GetTextWidth(init, init->text()) + k(16)), init->height());
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_rec_option_init);
    content->setMinimumHeight(init->geometry().bottom() + k(20));
    qDebug() << "Set_Rec_Option_Scrollarea | m_rec_option_sa |  geo : " << ui->m_rec_option_sa->geometry();
    qDebug() << "Set_Rec_Option_Scrollarea | m_rec_option_sa_content geo : " << content->geometry();
}

void EnvSetDlg::slot_cbx_rec_ext_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_rec_ext_IndexChanged | idx : " << idx;
    // The index is stored as it comes, so the item order of env(9129) is part of the meaning of
    // the saved value.
    m_settings->setRecordOption(&ConfigInfo::RecExtesion, idx);
}

void EnvSetDlg::slot_cbx_rec_quality_IndexChanged(int idx)
{
    qDebug() << "call slot_cbx_rec_quality_IndexChanged | idx : " << idx;
    // Translates the row into the stored quality value. A negative result means the row has none,
    // -1 from an emptied list being a likely case, and the setting is left alone.
    const int q = envrules::videoQualityFor(idx);
    if (q >= 0)
        m_settings->setCaptureOption(&ConfigInfo::VideoQuality, q);
}

void EnvSetDlg::slot_btn_rec_option_savepath()
{
    qDebug() << "call slot_btn_rec_option_savepath()";
    const QString dir = QFileDialog::getExistingDirectory(
        this, env(9053), iUtil::FileDialogStart(ui->m_rec_option_save_path_lbl1_sub1->text()),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // Cancelling the dialog returns an empty string; the label and the stored folder then stay as
    // they were.
    if (dir.isEmpty())
        return;
    // The label is updated along with the setting because the next dialog takes its starting
    // folder from the label.
    ui->m_rec_option_save_path_lbl1_sub1->setText(dir);
    m_settings->setRecordFolder(dir);
}

void EnvSetDlg::slot_switch_input_filename_before_rec(bool flag)
{
    // SwitchChanged does all the work for this row. Its result is not needed, as no signal follows
    // here, unlike in slot_switch_pcsound_rec.
    SwitchChanged(SwitchRow::FileName, flag);
}

void EnvSetDlg::slot_switch_watermark(bool flag)
{
    // Set_Rec_Option_Scrollarea connects this slot and then hides the switch, so on the page as
    // built the user has no control to click for it.
    SwitchChanged(SwitchRow::Watermark, flag);
}
