/*
 * Drives two chooser popups from one table: a subclass lists its buttons as widget, picture key,
 * folder and slot, and the shared code loops over that list to connect clicks, watch hovering and
 * paint. A click ends in a signal; nothing here opens a tool itself. The form has to be set up
 * before the table is read, because its rows hold the form's widget pointers. InitWidget sets the
 * button size, so it belongs before SetButtonDatas, which adds the picture rows and then paints.
 */
#include "popups/geometry/GeometryChooser.h"
#include "ui_Note_AddMenuWidget.h"
#include "ui_Note_ToolWidgetNew.h"

#include "core/language/LanguageTexts.h"
#include "popups/PopupScale.h"

#include <QDebug>
#include <QEvent>
#include <QPushButton>

namespace
{
const QString kTool = QStringLiteral("Tool");
const QString kMainBtn = QStringLiteral("MainBtn");

// indexOf turns a text number into a position in the list. QVector::value gives an empty string
// for a position outside the list, so the empty lists that SetButtonDatas has as defaults lead to
// empty tooltips and not to a crash.
QString popupText(const QVector<QString>& texts, int key)
{
    return texts.value(LanguageTexts::indexOf(LangGroup::Popup, key));
}

QString hintText(const QVector<QString>& texts, int key)
{
    return texts.value(LanguageTexts::indexOf(LangGroup::Hint, key));
}

QString menuText(const QVector<QString>& texts, int key)
{
    return texts.value(LanguageTexts::indexOf(LangGroup::Menu, key));
}
} // namespace

// Call this once per popup: connect adds a connection each time, so after a second call one click
// would emit its signal twice.
void GeometryChooser::InitWidget(double ratio)
{
    m_ratio = ratio;
    // The buttons are square, and paintButton fits the pictures into this size.
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    applyFormGeometry(ratio);
    bar()->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    for (const Button& b : buttons())
        connect(b.button, &QPushButton::clicked, this, b.slot);
}

void GeometryChooser::watchButtons()
{
    for (const Button& b : buttons())
        watchHover(b.button, b.key);
}

void GeometryChooser::insertOnce(const QString& key, const QString& folder, const QString& toolTip)
{
    if (!buttonTable().find(key))
        InsertBtnImageInfo(key, folder, key, toolTip);
}

void GeometryChooser::paintButton(QPushButton* button, const QString& key, int state)
{
    SetBtnStyle(button, m_nBtnWidth, m_nBtnHeight, key, state);
    // An icon that is on the button after SetBtnStyle is kept; the steps below only serve a button
    // without one.
    if (!button->icon().isNull())
        return;
    // GetBtnImagePath needs this argument, but its text is not used here.
    QString toolTip;
    const QPixmap picture(GetBtnImagePath(key, state, toolTip));
    // A missing or unreadable file gives a null pixmap; stopping here keeps an empty icon off the
    // button.
    if (picture.isNull())
        return;
    // The picture keeps its proportions: one of 80 by 40 in a 40 by 40 button becomes 40 by 20.
    const QPixmap scaled =
        picture.scaled(m_nBtnWidth, m_nBtnHeight, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    button->setIcon(QIcon(scaled));
    // Without this the button would draw the icon at the style's default icon size, whatever the
    // size of the scaled picture.
    button->setIconSize(scaled.size());
}

void GeometryChooser::insertPictureRows(const QVector<QString>& hintTexts, const QVector<QString>& menuTexts)
{
    // The keys here have to match those in buttons(), because paintButton looks for the picture by
    // that key. The key of Btn_Picture is "Image", not "Picture".
    insertOnce(QStringLiteral("Image"), kMainBtn, hintText(hintTexts, 957));
    insertOnce(QStringLiteral("ClipArt"), kMainBtn, hintText(hintTexts, 903));
    insertOnce(QStringLiteral("Menu"), kMainBtn, menuText(menuTexts, 826));
}

void GeometryChooser::paintNormal()
{
    for (const Button& b : buttons())
        paintButton(b.button, b.key, PopupButtonTable::Normal);
}

bool GeometryChooser::eventFilter(QObject* watched, QEvent* event)
{
    // The base class sees the event first and its answer is returned unchanged, so the painting
    // below does not decide whether the event goes on to the button.
    const bool result = ToolPopup::eventFilter(watched, event);
    const QEvent::Type t = event->type();
    if (t != QEvent::HoverEnter && t != QEvent::HoverLeave)
        return result;
    // This repaints only a button of this popup that still has no icon; one with an icon is left
    // to the base class.
    for (const Button& b : buttons())
        if (b.button == watched && b.button->icon().isNull())
            paintButton(b.button, b.key,
                        t == QEvent::HoverEnter ? PopupButtonTable::Hover : PopupButtonTable::Normal);
    return result;
}

void GeometryChooser::OptRuler()
{
    qDebug() << "call OptRuler()";
    // ClickToolBtn in the main window compares tool names exactly and ignores unknown ones, so
    // this text and the name in its table have to change together.
    emit Signal_setToolKind(QStringLiteral("Ruler"));
}

void GeometryChooser::OptCompass()
{
    qDebug() << "call OptCompass()";
    emit Signal_setToolKind(QStringLiteral("Compass"));
}

void GeometryChooser::OptProtractor()
{
    qDebug() << "call OptProtractor()";
    emit Signal_setToolKind(QStringLiteral("Protractor"));
}

void GeometryChooser::OptPicture()
{
    emit Signal_Picture();
}

void GeometryChooser::OptClipArt()
{
    emit Signal_ClipArt();
}

void GeometryChooser::OptMenu()
{
    emit Signal_Menu();
}

Note_ToolWidgetNew::Note_ToolWidgetNew(QWidget* parent)
    : GeometryChooser(parent), ui(new Ui::Note_ToolWidgetNew)
{
    ui->setupUi(this);
    keepFormGeometry();
    // This call stands in each subclass constructor because it reaches the virtual buttons(),
    // which is still pure while the GeometryChooser part is being built. It also has to follow
    // setupUi, which creates the buttons.
    watchButtons();
}

Note_ToolWidgetNew::~Note_ToolWidgetNew()
{
    // This frees only the struct of pointers; the widgets are children of this popup and Qt
    // deletes them with it.
    delete ui;
}

QVector<GeometryChooser::Button> Note_ToolWidgetNew::buttons() const
{
    // The list is built anew on each call, also for hover events, so it should stay cheap and free
    // of side effects.
    return {{ui->Btn_Ruler, QStringLiteral("Ruler"), kTool, &GeometryChooser::OptRuler},
            {ui->Btn_Compass, QStringLiteral("Compass"), kTool, &GeometryChooser::OptCompass},
            {ui->Btn_Protractor, QStringLiteral("Protractor"), kTool, &GeometryChooser::OptProtractor},
            {ui->Btn_Picture, QStringLiteral("Image"), kMainBtn, &GeometryChooser::OptPicture},
            {ui->Btn_ClipArt, QStringLiteral("ClipArt"), kMainBtn, &GeometryChooser::OptClipArt},
            {ui->Btn_Menu, QStringLiteral("Menu"), kMainBtn, &GeometryChooser::OptMenu}};
}

QWidget* Note_ToolWidgetNew::bar() const
{
    return ui->label_Bar;
}

void Note_ToolWidgetNew::SetButtonDatas(const QVector<QString>& popupTexts, const QVector<QString>& hintTexts,
                                        const QVector<QString>& menuTexts)
{
    insertOnce(QStringLiteral("Ruler"), kTool, popupText(popupTexts, 1316));
    insertOnce(QStringLiteral("Protractor"), kTool, popupText(popupTexts, 1317));
    insertOnce(QStringLiteral("Compass"), kTool, popupText(popupTexts, 1318));
    insertPictureRows(hintTexts, menuTexts);
    // Painting comes last, once the rows for all the keys are in the table.
    paintNormal();
}

Note_AddMenuWidget::Note_AddMenuWidget(QWidget* parent)
    : GeometryChooser(parent), ui(new Ui::Note_AddMenuWidget)
{
    ui->setupUi(this);
    keepFormGeometry();
    watchButtons();
}

Note_AddMenuWidget::~Note_AddMenuWidget()
{
    delete ui;
}

QVector<GeometryChooser::Button> Note_AddMenuWidget::buttons() const
{
    using Slot = void (GeometryChooser::*)();
    // A pointer to a member of the subclass does not convert to a base-class one by itself, hence
    // the casts for the two slots that only this popup has. They are valid because InitWidget
    // connects them to this same object.
    return {
        {ui->Btn_Ruler, QStringLiteral("Ruler"), kTool, &GeometryChooser::OptRuler},
        {ui->Btn_Compass, QStringLiteral("Compass"), kTool, &GeometryChooser::OptCompass},
        {ui->Btn_Protractor, QStringLiteral("Protractor"), kTool, &GeometryChooser::OptProtractor},
        {ui->Btn_Spot, QStringLiteral("Spot"), kMainBtn, static_cast<Slot>(&Note_AddMenuWidget::OptSpot)},
        {ui->Btn_Blind, QStringLiteral("Blind"), kMainBtn, static_cast<Slot>(&Note_AddMenuWidget::OptBlind)},
        {ui->Btn_Picture, QStringLiteral("Image"), kMainBtn, &GeometryChooser::OptPicture},
        {ui->Btn_ClipArt, QStringLiteral("ClipArt"), kMainBtn, &GeometryChooser::OptClipArt},
        {ui->Btn_Menu, QStringLiteral("Menu"), kMainBtn, &GeometryChooser::OptMenu}};
}

QWidget* Note_AddMenuWidget::bar() const
{
    return ui->label_Bar;
}

// The lists come in a different order than in Note_ToolWidgetNew: menu, popup, hint here, but
// popup, hint, menu there. All have the same type, so the compiler accepts swapped arguments and
// the tooltips would come out wrong.
void Note_AddMenuWidget::SetButtonDatas(const QVector<QString>& menuTexts, const QVector<QString>& popupTexts,
                                        const QVector<QString>& hintTexts)
{
    insertOnce(QStringLiteral("Ruler"), kTool, popupText(popupTexts, 1316));
    insertOnce(QStringLiteral("Protractor"), kTool, popupText(popupTexts, 1317));
    insertOnce(QStringLiteral("Compass"), kTool, popupText(popupTexts, 1318));
    insertOnce(QStringLiteral("Blind"), kMainBtn, menuText(menuTexts, 8063));
    insertOnce(QStringLiteral("Spot"), kMainBtn, menuText(menuTexts, 8061));
    insertPictureRows(hintTexts, menuTexts);
    paintNormal();
}

void Note_AddMenuWidget::OptSpot()
{
    qDebug() << "call Note_AddMenuWidget::OptSpot()";
    emit Signal_Spot();
}

void Note_AddMenuWidget::OptBlind()
{
    qDebug() << "call Note_AddMenuWidget::OptBlind()";
    emit Signal_Blind();
}
