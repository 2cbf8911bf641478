#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "ui_Note_RightMenuWidgetNew.h"

#include "popups/menus/ContextBarRules.h"
#include "popups/menus/widgets/MenuResources.h"

namespace
{
const QString kFolder = QStringLiteral("RightMenu");
} // namespace

Note_RightMenuWidgetNew::Note_RightMenuWidgetNew(QWidget* parent)
    : ToolPopup(parent), ui(new Ui::Note_RightMenuWidgetNew)
{
    initPopupMenuResources();
    ui->setupUi(this);
    keepFormGeometry();
    watchHover(ui->Btn_Invert, QStringLiteral("Invert"));
    watchHover(ui->Btn_Cut, QStringLiteral("Cut"));
    watchHover(ui->Btn_Copy, QStringLiteral("Copy"));
    watchHover(ui->Btn_Paste, QStringLiteral("Paste"));
    watchHover(ui->Btn_Delete, QStringLiteral("Delete"));
    watchHover(ui->Btn_All, QStringLiteral("SelectAll"));
    watchHover(ui->Btn_Reset, QStringLiteral("InitShape"));
}

Note_RightMenuWidgetNew::~Note_RightMenuWidgetNew()
{
    delete ui;
}

void Note_RightMenuWidgetNew::InitWidget(int nMode, const QVector<QString>& popupTexts,
                                         const QVector<QString>& importTexts, double ratio)
{
    m_popupTexts = popupTexts;
    m_importTexts = importTexts;
    m_nMode = nMode;
    m_ratio = ratio;
    // The background keeps the form's 5-pixel corners at every ratio.
    applyFormGeometry(ratio);
    connect(ui->Btn_Invert, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptInvert);
    connect(ui->Btn_Cut, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptCut);
    connect(ui->Btn_Copy, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptCopy);
    connect(ui->Btn_Paste, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptPaste);
    connect(ui->Btn_Delete, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptDelete);
    connect(ui->Btn_All, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptAll);
    connect(ui->Btn_Reset, &QPushButton::clicked, this, &Note_RightMenuWidgetNew::OptReset);
    applyLayout();
}

void Note_RightMenuWidgetNew::applyLayout()
{
    QPushButton* last = nullptr;
    if (m_nMode == 1) {
        const QRect s = ui->Btn_Cut->geometry();
        ui->Btn_Cut->hide();
        for (QPushButton* b : {ui->Btn_Copy, ui->Btn_Paste, ui->Btn_Delete, ui->Btn_All, ui->Btn_Reset}) {
            b->setGeometry(s);
            b->setVisible(b == ui->Btn_Paste);
        }
        last = ui->Btn_Paste;
    } else if (m_nMode == 2) {
        const QRect a = ui->Btn_Invert->geometry();
        const QRect b = ui->Btn_Cut->geometry();
        const QRect c = ui->Btn_Copy->geometry();
        for (QPushButton* hidden : {ui->Btn_Invert, ui->Btn_Paste, ui->Btn_All, ui->Btn_Reset}) {
            hidden->setGeometry(a);
            hidden->hide();
        }
        ui->Btn_Cut->setGeometry(a);
        ui->Btn_Copy->setGeometry(b);
        ui->Btn_Delete->setGeometry(c);
        for (QPushButton* shown : {ui->Btn_Cut, ui->Btn_Copy, ui->Btn_Delete})
            shown->show();
        last = ui->Btn_Delete;
    }
    if (!last)
        return;
    const int w = ContextBarRules::barWidth(last->geometry(), m_ratio);
    const int h = ui->label_Bar->height();
    ui->label_Bar->resize(w, h);
    resize(w, h);
}

void Note_RightMenuWidgetNew::SetButtonDatas()
{
    // The rows depend only on the lists stored at set-up, so the table is
    // filled once and every later call paints the same pictures again.
    if (buttonTable().rows().isEmpty()) {
        InsertBtnImageInfo(QStringLiteral("Invert"), kFolder, QStringLiteral("Invert"),
                           m_importTexts.value(13));
        InsertBtnImageInfo(QStringLiteral("Cut"), kFolder, QStringLiteral("Cut"), m_popupTexts.value(0));
        InsertBtnImageInfo(QStringLiteral("Copy"), kFolder, QStringLiteral("Copy"), m_popupTexts.value(1));
        InsertBtnImageInfo(QStringLiteral("Paste"), kFolder, QStringLiteral("Paste"), m_popupTexts.value(2));
        InsertBtnImageInfo(QStringLiteral("Delete"), kFolder, QStringLiteral("Delete"),
                           m_popupTexts.value(3));
        InsertBtnImageInfo(QStringLiteral("SelectAll"), kFolder, QStringLiteral("SelectAll"),
                           m_popupTexts.value(4));
        InsertBtnImageInfo(QStringLiteral("InitShape"), kFolder, QStringLiteral("InitShape"),
                           m_popupTexts.value(9));
    }
    m_nBtnWidth = ui->Btn_Invert->width();
    m_nBtnHeight = ui->Btn_Invert->height();
    const struct {
        QPushButton* button;
        const char* key;
    } buttons[] = {{ui->Btn_Invert, "Invert"},  {ui->Btn_Cut, "Cut"},       {ui->Btn_Copy, "Copy"},
                   {ui->Btn_Paste, "Paste"},    {ui->Btn_Delete, "Delete"}, {ui->Btn_All, "SelectAll"},
                   {ui->Btn_Reset, "InitShape"}};
    for (const auto& b : buttons)
        SetBtnStyle(b.button, m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(b.key),
                    PopupButtonTable::Normal);
}

bool Note_RightMenuWidgetNew::keepsPressedImage(const QPushButton* button) const
{
    return !button->isEnabled();
}

void Note_RightMenuWidgetNew::SetEnableInvert(bool enable)
{
    ui->Btn_Invert->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnableCut(bool enable)
{
    ui->Btn_Cut->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnableCopy(bool enable)
{
    ui->Btn_Copy->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnablePaste(bool enable)
{
    ui->Btn_Paste->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnableDelete(bool enable)
{
    ui->Btn_Delete->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnableAll(bool enable)
{
    ui->Btn_All->setEnabled(enable);
}

void Note_RightMenuWidgetNew::SetEnableReset(bool enable)
{
    ui->Btn_Reset->setEnabled(enable);
}

void Note_RightMenuWidgetNew::OptInvert()
{
    emit Signal_setRightMenuKind(QStringLiteral("Invert"));
}

void Note_RightMenuWidgetNew::OptCut()
{
    emit Signal_setRightMenuKind(QStringLiteral("Cut"));
}

void Note_RightMenuWidgetNew::OptCopy()
{
    emit Signal_setRightMenuKind(QStringLiteral("Copy"));
}

void Note_RightMenuWidgetNew::OptPaste()
{
    emit Signal_setRightMenuKind(QStringLiteral("Paste"));
}

void Note_RightMenuWidgetNew::OptDelete()
{
    emit Signal_setRightMenuKind(QStringLiteral("Delete"));
}

void Note_RightMenuWidgetNew::OptAll()
{
    emit Signal_setRightMenuKind(QStringLiteral("All"));
}

void Note_RightMenuWidgetNew::OptReset()
{
    emit Signal_setRightMenuKind(QStringLiteral("Reset"));
}
