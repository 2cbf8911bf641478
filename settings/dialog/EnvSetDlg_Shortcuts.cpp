// The shortcut page: 18 rows of check box, key field and default button.

#include "settings/dialog/EnvSetDlg.h"

#include "core/settings/ConfigInfo.h"
#include "core/util/iUtil.h"
#include "settings/SettingsController.h"
#include "settings/rules/SettingsRules.h"
#include "ui_EnvSetDlg.h"

#include <QCheckBox>
#include <QDebug>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>

#include <cmath>

namespace
{
QCheckBox* rowCheck(QWidget* root, int n)
{
    return root->findChild<QCheckBox*>(QStringLiteral("m_info_shortcut_chb%1").arg(n));
}
QLineEdit* rowEdit(QWidget* root, int n)
{
    return root->findChild<QLineEdit*>(QStringLiteral("m_info_shortcut_lineEdit%1").arg(n));
}
QPushButton* rowDefault(QWidget* root, int n)
{
    return root->findChild<QPushButton*>(QStringLiteral("m_info_shortcut_btn_default%1").arg(n));
}

// Whether a field's style shows it as a duplicate, so it is restyled only
// when that changes.
const char* const kDuplicateMark = "duplicateMark";

const int kCaptions[envrules::kShortcutRows] = {9134, 9135, 9137, 9087, 9138, 9088, 9139, 9140, 9086,
                                                9141, 9142, 9143, 9144, 9145, 9146, 9136, 9197, 9198};
} // namespace

void EnvSetDlg::Set_Info_ShortCut_Scrollarea(int x, int y, int w, int h)
{
    qDebug() << "call Set_Info_ShortCut_Scrollarea() | " << x << y << w << h;
    QWidget* content = ui->m_info_shortcut_sa_content;
    const double R = m_dpi_ratio;
    ui->m_info_shortcut_sa->setGeometry(x, y, w, h);
    content->setGeometry(0, 0, w - (k(2) + k(3)), h);
    // Styled before the rows are: a sheet set over polished rows restyles them all again.
    Set_ScrollArea_Style(ui->m_info_shortcut_sa, content, true);
    for (QWidget* child : content->findChildren<QWidget*>())
        child->hide();

    const QString checkStyle =
        QStringLiteral(
            "QCheckBox {background: transparent;color:#9f9f9f;font-weight: bold;font: %1pt "
            "\"%2\"}QCheckBox:checked {background: transparent;color:#ffffff;font-weight: bold;font: "
            "%1pt \"%2\"}QCheckBox::indicator {width:%3px;height:%3px;}QCheckBox::indicator:checked { "
            "image: url(:/Env/Shortkey_Check);}QCheckBox::indicator:unchecked { image: "
            "url(:/Env/Shortkey_Uncheck);}")
            .arg(13)
            .arg(m_font_family)
            .arg(25 * R);
    const QString groupStyle =
        QStringLiteral(
            "QGroupBox {background-color: #4d4d4d;font: %1pt \"%2\";color: "
            "rgba(255,255,255,255);margin-top: %3px;border-width: 2px;border-radius: %5px;border-color: "
            "#ffffff;border-style: solid;}QGroupBox::title  {subcontrol-origin: margin;left: "
            "%4px;background-color: #4d4d4d;color: rgba(255,255,255,255);}")
            .arg(13)
            .arg(m_font_family)
            .arg(12 * R)
            .arg(k(15))
            .arg(k(5));
    const QString buttonStyle =
        QStringLiteral(
            "QPushButton {background-color: #333333;font: %1pt \"%2\";color: #ffffff;border-radius: "
            "%3px;border-style:solid;border-color:#262525;border-width: %4px;}QPushButton:disabled "
            "{background-color: #333333;font: %1pt \"%2\";color: #9f9f9f;border-radius: "
            "%3px;border-style:solid;border-color:#262525;border-width: %4px;}")
            .arg(11)
            .arg(m_font_family)
            .arg(k(3))
            .arg(int(std::floor(R)));
    const QString editStyle = GetStyle_EditLine(false, 11, m_font_family);

    QPushButton* all = ui->m_info_shortcut_btn_total_check;
    all->setStyleSheet(buttonStyle);
    all->setGeometry(k(15), 0, k(86), k(24));
    all->setText(env(9147));
    all->show();
    QPushButton* none = ui->m_info_shortcut_btn_total_uncheck;
    none->setStyleSheet(buttonStyle);
    none->setGeometry(all->geometry().right() + k(5), 0, k(126), k(24));
    none->setText(env(9148));
    none->show();

    struct Group {
        QGroupBox* box;
        int first, last, height, caption;
    };
    const Group groups[] = {{ui->m_info_shortcut_group_common, 1, 8, 320, 9007},
                            {ui->m_info_shortcut_group_winmode, 9, 11, 150, 9008},
                            {ui->m_info_shortcut_group_pansermode, 12, 16, 210, 9009},
                            {ui->m_info_shortcut_group_cut, 17, 18, 145, 9196}};
    QPushButton* helps[] = {ui->m_info_shortcut_btn_help1, ui->m_info_shortcut_btn_help2,
                            ui->m_info_shortcut_btn_help3, ui->m_info_shortcut_btn_help4,
                            ui->m_info_shortcut_btn_help5};
    const int helpRows[] = {1, 8, 9, 10, 11};
    const int helpTips[] = {9150, 9151, 9152, 9153, 9154};
    int groupY = all->geometry().bottom() + k(10);
    for (const Group& g : groups) {
        g.box->setStyleSheet(groupStyle);
        g.box->setGeometry(k(15), groupY, k(580), k(g.height));
        g.box->setTitle(env(g.caption));
        g.box->show();
        groupY = g.box->geometry().bottom() + k(20);
        int rowY = k(30);
        for (int n = g.first; n <= g.last; ++n) {
            QCheckBox* chb = rowCheck(content, n);
            QLineEdit* edit = rowEdit(content, n);
            QPushButton* def = rowDefault(content, n);
            chb->setStyleSheet(checkStyle);
            chb->setGeometry(k(15), rowY, k(250), k(25));
            chb->setText(env(kCaptions[n - 1]));
            chb->show();
            edit->setStyleSheet(editStyle);
            edit->setProperty(kDuplicateMark, false);
            edit->setGeometry(chb->geometry().right() + k(20), rowY, k(200), k(26));
            // Keys come only as the hook's reports, never typed into the field.
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            edit->setFocusPolicy(Qt::ClickFocus);
            edit->show();
            def->setStyleSheet(buttonStyle);
            def->setGeometry(edit->geometry().right() + k(5), rowY + k(1), k(55), k(24));
            def->setText(env(9149));
            def->show();
            for (int i = 0; i < 5; ++i)
                if (helpRows[i] == n) {
                    MakeHelpButton(helps[i], QPoint(def->geometry().right() + k(5), rowY + k(2)),
                                   helpTips[i]);
                    helps[i]->show();
                }
            rowY = chb->geometry().bottom() + k(10);
        }
    }
    QLabel* link = ui->m_info_shortcut_link_lbl;
    link->setStyleSheet(GetStyle_WhiteLabel(m_font_family, 13));
    link->setGeometry(k(15), rowCheck(content, 18)->geometry().bottom() + k(15), k(250), k(25));
    link->setTextFormat(Qt::RichText);
    link->setText(
        QStringLiteral("<a href=\"%1/\"><span style=\"color:#ADFF00;\"><u>%2</u></span></a>")
            .arg(SiteAddress() + QStringLiteral("/theme/basic/shortcut.php"), env(9199).toHtmlEscaped()));
    link->show();
    QPushButton* init = ui->m_info_shortcut_init_btn;
    init->setStyleSheet(GetStyle_InitButton(m_font_family, 11, k(5)));
    init->setGeometry(k(15), ui->m_info_shortcut_group_cut->geometry().bottom() + k(40), k(155) + k(16),
                      k(22));
    init->setText(env(9155));
    init->show();
    content->setMinimumHeight(init->geometry().bottom() + k(20));

    connect(all, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_total_check);
    connect(none, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_total_uncheck);
    for (int n = 1; n <= envrules::kShortcutRows; ++n) {
        connect(rowCheck(content, n), &QCheckBox::toggled, this, &EnvSetDlg::slot_checkBox_check);
        connect(rowEdit(content, n), &QLineEdit::textChanged, this, &EnvSetDlg::slot_textEdit_change);
        connect(rowDefault(content, n), &QPushButton::clicked, this, [this, content, n] {
            qDebug() << "call slot_btn_default" << n;
            rowEdit(content, n)->setText(envrules::shortcutDefault(n));
        });
    }
    connect(link, &QLabel::linkActivated, this, &EnvSetDlg::slot_label_cutinfo);
    connect(init, &QPushButton::clicked, this, &EnvSetDlg::slot_btn_shortkey_init);
    qDebug() << "Set_Info_ShortCut_Scrollarea | geo : " << ui->m_info_shortcut_sa->geometry()
             << content->geometry();
}

void EnvSetDlg::setInputShortKey(bool ctrl, bool shift, bool alt, QString key)
{
    if (m_nKeyInputEditIndex <= 0)
        return;
    qDebug() << "pressKey :" << key;
    const QString text = envrules::shortcutText(ctrl, shift, alt, key);
    qDebug() << "m_nKeyInputEditIndex :" << m_nKeyInputEditIndex;
    if (m_nKeyInputEditIndex <= envrules::kShortcutRows) {
        QLineEdit* edit = rowEdit(ui->m_info_shortcut_sa_content, m_nKeyInputEditIndex);
        edit->setText(text);
        edit->selectAll();
    }
}

void EnvSetDlg::SaveShortKey()
{
    qDebug() << "save ShortKey~~~";
    QVector<SettingsController::Shortcut> pairs;
    for (int n = 1; n <= envrules::kShortcutRows; ++n)
        pairs.append({rowCheck(ui->m_info_shortcut_sa_content, n)->isChecked(),
                      rowEdit(ui->m_info_shortcut_sa_content, n)->text()});
    m_settings->setShortcuts(pairs);
}

void EnvSetDlg::CheckShortKeyDuplicate()
{
    QList<QLineEdit*> fields;
    for (QLineEdit* e : ui->m_info_shortcut_sa_content->findChildren<QLineEdit*>())
        if (e->objectName().contains(QLatin1String("m_info_shortcut_lineEdit")) && !e->isReadOnly())
            fields << e;
    QStringList texts;
    for (QLineEdit* e : fields)
        texts << e->text();
    QVector<bool> marked;
    envrules::markDuplicates(texts, &marked);
    // Each row's edit and tick calls this: restyling every field each time
    // makes filling the rows restyle them all once per row.
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant was = fields[i]->property(kDuplicateMark);
        if (!was.isValid() || was.toBool() != marked[i]) {
            fields[i]->setStyleSheet(GetStyle_EditLine(marked[i], 11, m_font_family));
            fields[i]->setProperty(kDuplicateMark, bool(marked[i]));
        }
        if (marked[i])
            m_bShortKeyDuplicate = true;
    }
}

void EnvSetDlg::slot_checkBox_check(bool val)
{
    const QStringList parts =
        sender() ? sender()->objectName().split(QStringLiteral("shortcut_chb")) : QStringList();
    if (parts.size() < 2)
        return;
    const QString n = parts[1];
    QWidget* content = ui->m_info_shortcut_sa_content;
    if (auto* edit = content->findChild<QLineEdit*>(QStringLiteral("m_info_shortcut_lineEdit%1").arg(n)))
        edit->setReadOnly(!val);
    if (auto* def = content->findChild<QPushButton*>(QStringLiteral("m_info_shortcut_btn_default%1").arg(n)))
        def->setEnabled(val);
    m_bShortKeyDuplicate = false;
    CheckShortKeyDuplicate();
}

void EnvSetDlg::slot_textEdit_change(QString newText)
{
    Q_UNUSED(newText);
    m_bShortKeyDuplicate = false;
    CheckShortKeyDuplicate();
}

void EnvSetDlg::slot_btn_total_check()
{
    for (int n = 1; n <= envrules::kShortcutRows; ++n)
        rowCheck(ui->m_info_shortcut_sa_content, n)->setChecked(true);
}

void EnvSetDlg::slot_btn_total_uncheck()
{
    for (int n = 1; n <= envrules::kShortcutRows; ++n)
        rowCheck(ui->m_info_shortcut_sa_content, n)->setChecked(false);
}

void EnvSetDlg::slot_btn_shortkey_init()
{
    if (!AskReset(9012))
        return;
    for (int n = 1; n <= envrules::kShortcutRows; ++n)
        rowEdit(ui->m_info_shortcut_sa_content, n)->setText(envrules::shortcutDefault(n));
}

void EnvSetDlg::slot_btn_shortcut_link()
{
    qDebug() << "call slot_btn_shortcut_link()";
    OpenWebPage(SiteAddress() + QStringLiteral("/theme/basic/shortcut.php"));
}
