/*
 * Lays out two buttons over a translucent bar and turns their clicks into signals. The constructor
 * sets unscaled geometry, InitWidget scales it and connects the buttons, and SetButtonDatas fills
 * the picture table and styles both from it. Call InitWidget before SetButtonDatas, which reads
 * the button size from the laid-out widget.
 */
#include "popups/insert/Note_ImageSelectWidget.h"

#include "popups/PopupScale.h"

#include <QLabel>
#include <QPushButton>

// A static library registers its pictures by hand.
static void initResources()
{
    // A function-local static runs its initialiser once, however many popups are created.
    static const bool done = [] {
        Q_INIT_RESOURCE(popup_insert);
        return true;
    }();
    Q_UNUSED(done)
}

Note_ImageSelectWidget::Note_ImageSelectWidget(QWidget* parent) : QWidget(parent)
{
    initResources();
    setObjectName(QStringLiteral("Note_ImageSelectWidget"));
    resize(110, 60);
    // The bar is created before the buttons because later siblings stack on top; otherwise it
    // would cover them.
    label_Bar = new QLabel(this);
    label_Bar->setObjectName(QStringLiteral("label_Bar"));
    label_Bar->setGeometry(0, 10, 110, 40);
    label_Bar->setStyleSheet(QStringLiteral("background-color: rgba(255, 255, 255, 180);"));
    Btn_CamCapture = new QPushButton(this);
    Btn_CamCapture->setObjectName(QStringLiteral("Btn_CamCapture"));
    Btn_CamCapture->setGeometry(60, 10, 40, 40);
    Btn_CamCapture->setFocusPolicy(Qt::NoFocus);
    Btn_ImageFile = new QPushButton(this);
    Btn_ImageFile->setObjectName(QStringLiteral("Btn_ImageFile"));
    Btn_ImageFile->setGeometry(10, 10, 40, 40);
}

// Sizes come from the design numbers and not the current geometry, so ratios do not compound. Call
// it once per widget: each call adds connections, and a second would emit every signal twice per
// click.
void Note_ImageSelectWidget::InitWidget(double dpiRatio)
{
    const double r = dpiRatio;
    resize(PopupScale::px(110, r), PopupScale::px(60, r));
    Btn_ImageFile->setGeometry(PopupScale::rect(QRect(10, 10, 40, 40), r));
    Btn_CamCapture->setGeometry(PopupScale::rect(QRect(60, 10, 40, 40), r));
    // The bar reaches 5 scaled pixels above and below the buttons: at ratio 1 it spans 5 to 55
    // around buttons at 10 to 50.
    label_Bar->setGeometry(0, int(5 * r), int(110 * r), int(40 * r + 10 * r));
    label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Older, r));
    connect(Btn_ImageFile, &QPushButton::clicked, this, &Note_ImageSelectWidget::BtnImageFile);
    connect(Btn_CamCapture, &QPushButton::clicked, this, &Note_ImageSelectWidget::BtnCamCapture);
}

void Note_ImageSelectWidget::InsertBtnImageInfo(const QString& key, const QString& folder,
                                                const QString& image, const QString& toolTip,
                                                const QString& extra)
{
    m_table.InsertBtnImageInfo(key, folder, image, toolTip, image + extra);
}

QString Note_ImageSelectWidget::GetBtnStyleSheet(const QString& key, QString& toolTip) const
{
    const ButtonData* row = m_table.find(key);
    QString sheet = m_table.GetBtnStyleSheet(key, toolTip);
    // Only the camera button can be disabled here, so only its sheet gains a disabled picture,
    // taken from the row's extra field. An unknown key has no row and gets no such rule.
    if (row && key == QLatin1String("CamCapture"))
        sheet +=
            QStringLiteral("QPushButton:disabled {border-image: url(:/%1/%2);}").arg(row->folder, row->extra);
    return sheet;
}

void Note_ImageSelectWidget::SetBtnStyle(QAbstractButton* button, int width, int height, const QString& key)
{
    QString toolTip;
    const QString sheet = GetBtnStyleSheet(key, toolTip);
    button->resize(width, height);
    button->setStyleSheet(sheet);
    // An empty text leaves the button's earlier tooltip in place.
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    button->setCursor(Qt::ArrowCursor);
}

void Note_ImageSelectWidget::SetButtonDatas(const QString& fileToolTip, const QString& camToolTip)
{
    // Starting from a fresh table drops the rows of an earlier call, so new tooltips replace the
    // old ones.
    m_table = PopupButtonTable(PopupButtonTable::Older);
    const QString folder = QStringLiteral("LoadImage");
    InsertBtnImageInfo(QStringLiteral("LocalImage"), folder, QStringLiteral("LocalImage"), fileToolTip);
    InsertBtnImageInfo(QStringLiteral("CamCapture"), folder, QStringLiteral("CamCapture"), camToolTip);
    // Both buttons take the file button's size, so their scaled sizes must stay equal.
    m_nBtnWidth = Btn_ImageFile->width();
    m_nBtnHeight = Btn_ImageFile->height();
    SetBtnStyle(Btn_ImageFile, m_nBtnWidth, m_nBtnHeight, QStringLiteral("LocalImage"));
    SetBtnStyle(Btn_CamCapture, m_nBtnWidth, m_nBtnHeight, QStringLiteral("CamCapture"));
}

void Note_ImageSelectWidget::SetCamCaptureDisabled(bool disabled)
{
    // A disabled button emits no clicked signal, so Signal_CamCapture stops too, and the disabled
    // picture applies.
    Btn_CamCapture->setDisabled(disabled);
}

void Note_ImageSelectWidget::BtnImageFile()
{
    emit Signal_ImageFile();
}

void Note_ImageSelectWidget::BtnCamCapture()
{
    emit Signal_CamCapture();
}
