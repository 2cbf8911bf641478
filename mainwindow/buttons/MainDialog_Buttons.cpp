// Button skins of the main window and of the older bars that ask it to skin
// their buttons.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include <QPushButton>

// Compares the name of each group in turn, so a text can be asked for by group name instead of by
// LangGroup value. The match is exact, case included, and a name that no group has gives a null
// QString.
QString Note_MainDialog::LangText(const QString& group, int key) const
{
    for (int g = 0; g < kLangGroupCount; ++g) {
        if (groupName(static_cast<LangGroup>(g)) == group)
            return text(static_cast<LangGroup>(g), key);
    }
    return QString();
}

void Note_MainDialog::InsertBtnData(const QString& key, const QString& folder, const QString& image,
                                    const QString& toolTip, const QString& suffix)
{
    ButtonSkins::insertRow(m_vecBtnData, key, folder, image, toolTip, suffix);
}

// The sheet is the return value and the tooltip comes back through the toolTip argument.
// SetBtnStyle passes in an empty string and takes one that is still empty as no tooltip.
QString Note_MainDialog::GetBtnStyleSheet(const QString& key, QString& toolTip) const
{
    return ButtonSkins::styleSheet(m_vecBtnData, key, toolTip);
}

void Note_MainDialog::SetBtnStyle(QWidget* button, int width, int height, const QString& key)
{
    if (!button)
        return;
    QString toolTip;
    const QString sheet = GetBtnStyleSheet(key, toolTip);
    button->resize(width, height);
    button->setStyleSheet(sheet);
    // A key without tooltip text leaves the tooltip the button already had, so changing a button
    // to such a key keeps the old words.
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setCursor(Qt::ArrowCursor);
}

// A size counts only when both numbers are positive; otherwise both are replaced by the window's
// standard size. With 60 and 0, for example, the 60 is dropped too.
void Note_MainDialog::OptSetBtn(QPushButton* pBtn, QString strOption, int nWidth, int nHeight)
{
    if (nWidth > 0 && nHeight > 0)
        SetBtnStyle(pBtn, nWidth, nHeight, strOption);
    else
        SetBtnStyle(pBtn, m_metrics.btnWidth, m_metrics.btnHeight, strOption);
}

// Fills the table that GetBtnStyleSheet searches, so it has to run before SetMainBtnImages. The
// lambda lets the table builder fetch its texts by group name through LangText.
void Note_MainDialog::SetButtonDatas()
{
    ButtonSkins::fillMainTable(m_vecBtnData,
                               [this](const QString& group, int key) { return LangText(group, key); });
}

void Note_MainDialog::SetMainBtnImages()
{
    // The older bars skin their buttons through Signal_SetBtn -> OptSetBtn once
    // they exist; here the window skins its own.
    const int w = m_metrics.btnWidth;
    const int h = m_metrics.btnHeight;
    auto skin = [this, w, h](QWidget* button, const QString& key) { SetBtnStyle(button, w, h, key); };

    skin(ui->Btn_Menu, "Menu");
    skin(ui->Btn_Object, "Select");
    skin(ui->Btn_ClipArt, "ClipArt");
    skin(ui->Btn_Capture, "Capture");
    skin(ui->Btn_LoadImg, "Image");
    // The key is stored as well as applied, so that the member names the skin the eraser button
    // has after this call.
    m_strEraserKey = QStringLiteral("ekFreeEraser");
    skin(ui->Btn_Eraser, m_strEraserKey);
    skin(ui->Btn_Undo, "Undo");
    skin(ui->Btn_Redo, "Redo");
    // Only the prefix is stored; the number is added where the key is used, here giving ekLine1.
    m_strFigureKeyPrefix = QStringLiteral("ekLine");
    skin(ui->Btn_Figure, m_strFigureKeyPrefix + QLatin1String("1"));
    skin(ui->Btn_Tool, "Tool");
    skin(ui->Btn_Zoom, "Zoom");
    skin(ui->Btn_MoveAll, "MoveAll");
    skin(ui->Btn_Blind, "Blind");
    skin(ui->Btn_Spot, "Spot");
    skin(ui->Btn_WindowMode, "Window");
    skin(ui->Btn_PTMode, "PTMode");
    skin(ui->Btn_Rec, "Record");
    skin(ui->Btn_RecPause, "RecordPause");
    skin(ui->Btn_PreviewSH, "PreviewHide");
    skin(ui->Btn_TopBtnHide, "MenuHide");
    skin(ui->Btn_TopBtnShow, "MenuShow");
    skin(ui->Btn_HiddenBtns, "BtnsShow");
    skin(ui->Btn_PrePage, "PrevPage");
    skin(ui->Btn_PostPage, "NextPage");
    skin(ui->Btn_AddPage, "AddPage");
    skin(ui->Btn_PageList, "PageList");
    skin(ui->Btn_BottomBtnHide, "MenuHide");
    skin(ui->Btn_BottomBtnShow, "MenuShow");
    skin(ui->Btn_MultiCloseL, "Close");
    skin(ui->Btn_MultiCloseR, "Close");

    ui->label_CheckColorBtn->setStyleSheet(
        QStringLiteral("QLabel {border-image: url(:/MainBtn/ColorSelectExt);}"));
}

// Showing and hiding are not mirror images. True shows only the widgets in bar; false hides those
// and also the ones in more, such as Btn_RecPause and the scroll bars, which a later call with
// true does not bring back.
void Note_MainDialog::updateBtnsVisible(bool visible)
{
    const QVector<QWidget*> bar = {ui->Btn_Menu,        ui->Btn_Capture,         ui->Btn_Object,
                                   ui->Btn_LoadImg,     ui->Btn_ClipArt,         ui->Btn_Pen,
                                   ui->Btn_Eraser,      ui->Btn_Color1,          ui->Btn_Color2,
                                   ui->Btn_Color3,      ui->label_CheckColorBtn, ui->Btn_Undo,
                                   ui->Btn_Redo,        ui->Btn_Figure,          ui->Btn_Tool,
                                   ui->Btn_Zoom,        ui->Btn_MoveAll,         ui->Btn_Spot,
                                   ui->Btn_Blind,       ui->Btn_WindowMode,      ui->Btn_PTMode,
                                   ui->Btn_Rec,         ui->Btn_TopBtnHide,      ui->Btn_PrePage,
                                   ui->Btn_PageList,    ui->notelistLabel,       ui->Btn_AddPage,
                                   ui->Btn_PostPage,    ui->Btn_BottomBtnHide,   ui->label_TopBar,
                                   ui->label_BottomBar, ui->label_BottomBar_2};
    for (QWidget* w : bar)
        w->setVisible(visible);
    if (visible)
        return;
    // The button is given no size at a fixed place rather than hidden, so its visible flag stays
    // as it was and it needs a new geometry to be seen again.
    ui->Btn_Master->setGeometry(500, 500, 0, 0);
    const QVector<QWidget*> more = {
        ui->rectimeLabel,      ui->Btn_RecPause,    ui->Btn_PreviewSH,     ui->Btn_TopBtnShow,
        ui->label_TopBar_2,    ui->label_TopBar_3,  ui->Btn_BottomBtnShow, ui->horizontalScrollBar,
        ui->verticalScrollBar, ui->Btn_HiddenBtns,  ui->label_gif,         ui->label_BottomBar_3,
        ui->label_BottomBar_4, ui->line_multi_2P,   ui->line_multi_3P,     ui->line_multi_4P,
        ui->Btn_MultiCloseL,   ui->Btn_MultiCloseR, ui->progressBar_Mic};
    for (QWidget* w : more)
        w->hide();
}
