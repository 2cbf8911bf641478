// The export tab (format and note range) and the project tab (new, open,
// save, save as). Both only report the choice.

#include "documents/filedlg/FileEnvSetDlg.h"

#include "core/language/LanguageTexts.h"

#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyledItemDelegate>

// Builds the export and project tabs and turns their buttons into signals; no exporting or saving
// is done here. The two layout methods place, style and connect the widgets, and the export one
// needs the open tab laid out first, because it takes the height of its picker row from a label
// there. refillExportRange fills the two range boxes from m_nNoteCount, and their change slots
// then refill each other so that the first number cannot pass the last. The radio buttons decide
// the export type, which is read again when an export button is pressed and sent along with the
// range.
void FileEnvSetDlg::Set_File_Export_ScrollArea(int x, int y, int width, int height,
                                               const QVector<QString>& texts)
{
    qDebug() << "call Set_File_Export_ScrollArea | " << x << y << width << height;
    // Key 708 reads entry 8; value() gives an empty string for an index outside the vector instead
    // of failing.
    auto text = [&texts](int key) { return texts.value(key - 700); };
    filedlg::Form& f = *ui;
    f.m_file_export_sa->setGeometry(x, y, width, height);
    f.m_file_export_sa_content->setGeometry(0, 0, width - (d(2) + d(3)), height);
    const QString comboStyle = GetStyle_ComboBox(main_fontName, 11, d(17));
    const QString radioStyle =
        QStringLiteral("QRadioButton {color: white; font: 13pt \"%1\"; background: transparent;}"
                       "QRadioButton::indicator {border: %2px solid #3a3a3a; border-radius: %3px;}"
                       "QRadioButton::indicator:unchecked {background-color: #ffffff;}"
                       "QRadioButton::indicator:checked {background-color: #464646;}")
            .arg(main_fontName)
            .arg(int(dpiRatio))
            .arg(d(6));
    const int W = f.m_file_export_sa_content->width();
    f.m_file_export_radio_current->setGeometry(d(15), d(10), d(130), d(24));
    // bottom() is top + height - 1, so at ratio 1 the first radio spans 10 to 33 and this one
    // starts at 33 + 15 = 48.
    f.m_file_export_radio_total->setGeometry(d(15), f.m_file_export_radio_current->geometry().bottom() + d(15),
                                             d(130), d(24));
    f.m_file_export_radio_range->setGeometry(d(15), f.m_file_export_radio_total->geometry().bottom() + d(15),
                                             d(130), d(24));
    // The range pickers sit on the open page's grid, under the range choice.
    const int pickTop = ui->m_file_open_lbl2->geometry().bottom() + d(5);
    f.m_file_export_page1_cbx->setGeometry(d(35), pickTop, d(56), d(23));
    f.m_file_export_page_lbl->setGeometry(f.m_file_export_page1_cbx->geometry().right() + d(5), pickTop, d(11),
                                          d(21));
    f.m_file_export_page2_cbx->setGeometry(f.m_file_export_page_lbl->geometry().right() + d(5), pickTop, d(56),
                                           d(23));
    const int buttonTop = f.m_file_export_page1_cbx->geometry().bottom() + d(30);
    // Each button takes half the width less d(30). With W = 600 at ratio 1 they cover 15 to 284
    // and 315 to 584, which leaves equal margins outside and twice that between them.
    f.m_file_export_pdf_btn->setGeometry(d(15), buttonTop, W / 2 - d(30), d(60));
    f.m_file_export_image_btn->setGeometry(d(15) + W / 2, buttonTop, W / 2 - d(30), d(60));

    for (QRadioButton* r :
         {f.m_file_export_radio_current, f.m_file_export_radio_total, f.m_file_export_radio_range}) {
        r->setStyleSheet(radioStyle);
        // clicked is sent for the user's presses but not for setChecked(), so refillExportRange
        // has to set the state of the pickers itself.
        connect(r, &QRadioButton::clicked, this, &FileEnvSetDlg::slot_radio_current);
    }
    connect(f.m_file_export_page1_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page1_IndexChanged);
    connect(f.m_file_export_page2_cbx, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page2_IndexChanged);
    connect(f.m_file_export_pdf_btn, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_pdf_export);
    connect(f.m_file_export_image_btn, &QPushButton::clicked, this, &FileEnvSetDlg::slot_btn_image_export);
    for (QComboBox* c : {f.m_file_export_page1_cbx, f.m_file_export_page2_cbx}) {
        // The delegate is a child of its combo box and so is deleted with it.
        c->setItemDelegate(new QStyledItemDelegate(c));
        c->setStyleSheet(comboStyle);
    }
    f.m_file_export_page_lbl->setStyleSheet(
        QStringLiteral("QLabel {background: transparent; color: rgba(58,58,58,255); font: bold 11pt \"%1\";}")
            .arg(main_fontName));
    f.m_file_export_page_lbl->setText(QStringLiteral("~"));
    const QString buttonStyle =
        QStringLiteral("QPushButton {background-color: rgba(94,94,94,255); color: white; font: 13pt \"%1\"; "
                       "border-radius: %2px; padding-left: %3px; padding-right: %3px; text-align: center;}"
                       "QPushButton:hover {background-color: rgba(102,102,102,255);}")
            .arg(main_fontName)
            .arg(d(5))
            .arg(d(8));
    f.m_file_export_radio_current->setText(text(708));
    f.m_file_export_radio_total->setText(text(709));
    f.m_file_export_radio_range->setText(text(707));
    // A kind's name and the command on one line where they fit between the
    // button's paddings, else on two.
    const struct {
        QPushButton* button;
        int kind;
    } exports[2] = {{f.m_file_export_pdf_btn, 710}, {f.m_file_export_image_btn, 715}};
    for (const auto& e : exports) {
        e.button->setStyleSheet(buttonStyle);
        // Applies the style sheet's font now; before that, fontMetrics() could still measure with
        // the default font and the choice between one and two lines would be wrong.
        e.button->ensurePolished();
        const QString line = QStringLiteral("%1 %2").arg(text(e.kind), text(713));
        // The two paddings are taken off first: at ratio 1 a 150 pixel button has 150 - 16 = 134
        // for text, so a line of 140 is split.
        const bool fits = e.button->fontMetrics().horizontalAdvance(line) <= e.button->width() - 2 * d(8);
        e.button->setText(fits ? line : QStringLiteral("%1\n%2").arg(text(e.kind), text(713)));
    }
    Set_ScrollArea_Style(f.m_file_export_sa, f.m_file_export_sa_content, false);
    qDebug() << "Set_File_Export_ScrollArea | m_file_export_sa |  geo : " << f.m_file_export_sa->geometry();
    qDebug() << "Set_File_Export_ScrollArea | m_file_export_sa_content geo : "
             << f.m_file_export_sa_content->geometry();
}

// Works in two passes: the first styles and measures all the buttons to find the common width, the
// second places them. They cannot be merged, since the last button may be the one that widens the
// column.
void FileEnvSetDlg::Set_File_Project_ScrollArea(int x, int y, int width, int height,
                                                const QVector<QString>& texts)
{
    qDebug() << "call Set_File_Project_ScrollArea | " << x << y << width << height;
    auto menu = [&texts](int key) { return texts.value(LanguageTexts::indexOf(LangGroup::Menu, key)); };
    filedlg::Form& f = *ui;
    f.m_file_project_sa->setGeometry(x, y, width, height);
    f.m_file_project_sa_content->setGeometry(0, 0, width - (d(2) + d(3)), height);
    const QString style =
        QStringLiteral("QPushButton {background-color: rgba(94,94,94,255); color: white; font: 13pt \"%1\"; "
                       "border-radius: %2px; padding-left: %3px; text-align: left;}"
                       "QPushButton:hover {background-color: rgba(102,102,102,255);}")
            .arg(main_fontName)
            .arg(d(5))
            .arg(d(8));
    const struct {
        QPushButton* button;
        int key;
        void (FileEnvSetDlg::*slot)();
    } rows[4] = {{f.m_file_project_new_btn, 837, &FileEnvSetDlg::slot_btn_new_project},
                 {f.m_file_project_open_btn, 838, &FileEnvSetDlg::slot_btn_open_project},
                 {f.m_file_project_save_btn, 839, &FileEnvSetDlg::slot_btn_save_project},
                 {f.m_file_project_save_as_btn, 840, &FileEnvSetDlg::slot_btn_save_as_project}};
    // One column of one width, the longest text's, so the buttons line up.
    int columnWidth = d(126);
    for (const auto& r : rows) {
        r.button->setStyleSheet(style);
        r.button->setText(menu(r.key));
        r.button->ensurePolished();
        // The left padding d(8) and d(24) of spare room are added to the text: at ratio 1 a text
        // of 110 pixels needs 142 and widens the column beyond its minimum of 126.
        columnWidth =
            qMax(columnWidth, r.button->fontMetrics().horizontalAdvance(r.button->text()) + d(8) + d(24));
    }
    // The cap comes after the measuring, so a very long text is cut off rather than pushing the
    // buttons past the content's right margin.
    columnWidth = qMin(columnWidth, f.m_file_project_sa_content->width() - d(30));
    int top = d(10);
    for (const auto& r : rows) {
        r.button->setGeometry(d(15), top, columnWidth, d(32));
        // UniqueConnection keeps one press from being reported twice if the layout is run again.
        connect(r.button, &QPushButton::clicked, this, r.slot, Qt::UniqueConnection);
        top = r.button->geometry().bottom() + d(20);
    }
    Set_ScrollArea_Style(f.m_file_project_sa, f.m_file_project_sa_content, false);
    qDebug() << "Set_File_Project_ScrollArea | m_file_project_sa |  geo : " << f.m_file_project_sa->geometry();
    qDebug() << "Set_File_Project_ScrollArea | m_file_project_sa_content geo : "
             << f.m_file_project_sa_content->geometry();
}

// Starts the range over for the current m_nNoteCount: five notes give 1 to 5 in both boxes with 1
// and 5 selected. The choice goes back to all notes, so both pickers end up disabled.
void FileEnvSetDlg::refillExportRange()
{
    QComboBox* first = ui->m_file_export_page1_cbx;
    QComboBox* last = ui->m_file_export_page2_cbx;
    // Clearing a box and adding its first item both change the current index. With the slots still
    // connected, each box would refill the other halfway through.
    disconnect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_export_cbx_page1_IndexChanged);
    disconnect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_export_cbx_page2_IndexChanged);
    first->clear();
    last->clear();
    for (int i = 1; i <= m_nNoteCount; ++i) {
        first->addItem(QString::number(i));
        last->addItem(QString::number(i));
    }
    first->setCurrentIndex(0);
    // With no notes this is index -1, which Qt takes as no selection.
    last->setCurrentIndex(m_nNoteCount - 1);
    connect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page1_IndexChanged);
    connect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page2_IndexChanged);
    ui->m_file_export_radio_total->setChecked(true);
    first->setEnabled(false);
    last->setEnabled(false);
}

// Maps the radios to the type sent with Signal_ExportOperation: 0 current, 1 total, 2 range. If
// none is checked, the last stored type stands.
int FileEnvSetDlg::exportTypeFromRadios() const
{
    if (ui->m_file_export_radio_current->isChecked())
        return 0;
    if (ui->m_file_export_radio_total->isChecked())
        return 1;
    if (ui->m_file_export_radio_range->isChecked())
        return 2;
    return m_nExportType;
}

// Shared by the three radio buttons, so it asks which one is checked instead of relying on the
// sender. The pickers are usable only for type 2.
void FileEnvSetDlg::slot_radio_current()
{
    m_nExportType = exportTypeFromRadios();
    ui->m_file_export_page1_cbx->setEnabled(m_nExportType == 2);
    ui->m_file_export_page2_cbx->setEnabled(m_nExportType == 2);
}

// Refills target with from..to and selects the number it showed before. If that number is not in
// the new range, from stays selected, because Qt makes the first item added to an empty box the
// current one.
static void refillKeeping(QComboBox* target, int from, int to)
{
    // Has to be read before clear(), which empties the current text.
    const int keep = target->currentText().toInt();
    target->clear();
    for (int i = from; i <= to; ++i) {
        target->addItem(QString::number(i));
        if (i == keep)
            target->setCurrentIndex(target->count() - 1);
    }
}

// The last box now starts at the chosen first note: with ten notes and 3 ~ 8, moving the first to
// 5 lists 5 to 10 and keeps 8.
void FileEnvSetDlg::slot_export_cbx_page1_IndexChanged(int)
{
    QComboBox* last = ui->m_file_export_page2_cbx;
    // Otherwise the refill would call the other slot, which would clear the box whose change is
    // being handled.
    disconnect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_export_cbx_page2_IndexChanged);
    refillKeeping(last, ui->m_file_export_page1_cbx->currentText().toInt(), m_nNoteCount);
    connect(last, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page2_IndexChanged);
}

// The mirror case: the first box is cut to 1 up to the chosen last note. Its own number survives,
// since the last box offers nothing below it.
void FileEnvSetDlg::slot_export_cbx_page2_IndexChanged(int)
{
    QComboBox* first = ui->m_file_export_page1_cbx;
    disconnect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
               &FileEnvSetDlg::slot_export_cbx_page1_IndexChanged);
    refillKeeping(first, 1, ui->m_file_export_page2_cbx->currentText().toInt());
    connect(first, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &FileEnvSetDlg::slot_export_cbx_page1_IndexChanged);
}

// Common end of both export buttons; type is 0 for PDF and 1 for pictures. The bounds stay 0 and 0
// unless a range is chosen, so receivers must look at exportType before using them.
static void emitExport(FileEnvSetDlg& dlg, int type, int exportType, const QComboBox* first, const QComboBox* last)
{
    int nStart = 0, nEnd = 0;
    if (exportType == 2) {
        // The start becomes zero-based while the end stays as shown, giving a half-open range: 3 ~
        // 7 is sent as 2 and 7, and 7 - 2 is the five notes.
        nStart = first->currentText().toInt() - 1;
        nEnd = last->currentText().toInt();
    }
    emit dlg.Signal_ExportOperation(type, exportType, nStart, nEnd);
}

void FileEnvSetDlg::slot_btn_pdf_export()
{
    qDebug() << "call slot_btn_pdf_export()";
    // Read from the radios again, because refillExportRange checks one without updating
    // m_nExportType.
    m_nExportType = exportTypeFromRadios();
    emitExport(*this, 0, m_nExportType, ui->m_file_export_page1_cbx, ui->m_file_export_page2_cbx);
}

void FileEnvSetDlg::slot_btn_image_export()
{
    qDebug() << "call slot_btn_image_export()";
    m_nExportType = exportTypeFromRadios();
    emitExport(*this, 1, m_nExportType, ui->m_file_export_page1_cbx, ui->m_file_export_page2_cbx);
}

// Like the three slots after it, this only passes the press on. The dialog keeps no project state,
// so success or failure is the receiver's concern.
void FileEnvSetDlg::slot_btn_new_project()
{
    qDebug() << "call slot_btn_new_project()";
    emit Signal_NewLecture();
}

void FileEnvSetDlg::slot_btn_open_project()
{
    qDebug() << "call slot_btn_open_project()";
    emit Signal_OpenFile();
}

void FileEnvSetDlg::slot_btn_save_project()
{
    qDebug() << "call slot_btn_save_project()";
    emit Signal_SaveFile();
}

void FileEnvSetDlg::slot_btn_save_as_project()
{
    qDebug() << "call slot_btn_save_as_project()";
    emit Signal_SaveAsFile();
}
