/*
 * Builds the options panel from its form, places and styles it for the screen ratio, and turns
 * clicks into signals. Control runs two ways: the Set functions show a value handed in from
 * outside, while the Opt and Btn slots react to the user, update the display and emit. InitWidget
 * creates the switches and makes the connections, and SetButtonImages then fills the picture table
 * that the pen-tip buttons draw from. Button positions, picture names and emitted numbers are tied
 * together by index, so their orders must agree. An event filter adds hover pictures, the cursor,
 * resizing and the scroll reset.
 */
#include "panels/options/Note_OptionWidget.h"
#include "ui_Note_OptionWidget.h"

#include "core/brand/Brand.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/options/OptionRules.h"
#include "toolbar/controls/Switch.h"

#include <QCursor>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QScrollBar>
#include <QScroller>

namespace R = OptionRules;

namespace
{
// Indexed by position in PageButtons(): 0 white, 1 black, 2 chalk. Reordering one list without the
// other would put the wrong style on a button.
const char* const kBoardStyleNames[] = {"WhiteBoardStyle", "BlackBoardStyle", "ChalkBoardStyle"};
}

// The pen-tip pictures live in this static library's own resources.
static void initOptionResources()
{
    // The static local makes the registration run once, however many panels are built.
    // Q_INIT_RESOURCE cannot be used inside a namespace, which is why this function stands outside
    // the unnamed one above.
    static const bool done = [] {
        Q_INIT_RESOURCE(options);
        return true;
    }();
    Q_UNUSED(done)
}

Note_OptionWidget::Note_OptionWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_OptionWidget)
{
    // Registered before setupUi, so the pictures are available by the time the form creates its
    // widgets.
    initOptionResources();
    ui->setupUi(this);
    for (QPushButton* b : PenTipButtons() + PageButtons()) {
        // Without WA_Hover Qt sends a button no HoverEnter or HoverLeave, and eventFilter could
        // not swap the pen-tip pictures.
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
    }
}

Note_OptionWidget::~Note_OptionWidget()
{
    // Only the form object is freed here; the widgets it points to are children of this widget and
    // go with it.
    delete ui;
}

// The position in this list is also the index into PenTipNames(), so index 3 has to be the left
// rectangle in both. SetPenTip, SetButtonImages and eventFilter all rely on that.
QVector<QPushButton*> Note_OptionWidget::PenTipButtons() const
{
    return {ui->Btn_Default, ui->Btn_LEllipse, ui->Btn_REllipse, ui->Btn_LRect, ui->Btn_RRect};
}

// Left to right as numbered on the form; the index is what BoardStyle() and kBoardStyleNames
// receive.
QVector<QPushButton*> Note_OptionWidget::PageButtons() const
{
    return {ui->Btn_Page1, ui->Btn_Page2, ui->Btn_Page3};
}

// Run it once per panel, before the panel is used: a second call would connect every signal again
// and append the six menu locations a second time. r is the screen ratio, f the base font size,
// and config the list of interface texts. The order inside matters: switches are made before they
// are placed, rows are placed before the scroll contents are sized, and connections precede the
// filling of the combo box.
void Note_OptionWidget::InitWidget(double r, const QVector<QString>& config, const QString& fontFamily, int f)
{
    // The cast cuts fractions: r = 1.5 gives 60 pixels, r = 1.33 gives 53.
    m_nIconWidth = int(40 * r);
    m_nIconHeight = int(40 * r);
    m_nTitleFontSize = f + 3;
    m_nFontSize = f;
    m_nSmallFontSize = f - 3;
    m_dScrollBarWidth = 3 * r;
    const int w = width();
    const int h = height();
    // Turns a text key into a position in config. value() yields an empty string for a position
    // outside the list, so a short list leaves a blank text instead of failing.
    auto text = [&config](int key) { return config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };

    // The monitor chooser matters only with several screens at start.
    if (QGuiApplication::screens().size() <= 1) {
        ui->Btn_SelectMonitor->hide();
        ui->label_SelectMonitorData->hide();
    }
    ui->label_backColor->setText(QString());
    ui->label_backColor->setGeometry(0, 0, w, h);
    ui->label_backColor->setStyleSheet(iUtil::GetFrameLabelStyle());

    QWidget* contents = ui->scrollAreaWidgetContents;
    // Addresses of the members are listed so that the new pointers land in the members themselves.
    // Being children of the scroll contents, the switches scroll along with their rows.
    for (Switch** sw : {&m_pSwitchFM, &m_pSwitchAAC, &m_pSwitchClear, &m_pSwitchCursor, &m_pSwitchDual,
                        &m_pSwitchMultiWrite, &m_pSwitchPenFix})
        if (!*sw)
            *sw = new Switch(contents);

    // The layout maps object names to rectangles, so renaming a widget in the form detaches it
    // from its place. A child whose name has no entry keeps the geometry it had.
    const QHash<QString, QRect> g = R::Layout(w, r, f);
    const QList<QWidget*> placed = findChildren<QWidget*>();
    for (QWidget* child : placed) {
        const auto it = g.constFind(child->objectName());
        if (it != g.constEnd())
            child->setGeometry(*it);
    }
    ui->Frame_Logo->hide();
    // The switches are placed by explicit key, as they are given no object name here. The cursor,
    // dual and multi-write switches get no place because their rows are hidden just below.
    m_pSwitchPenFix->setGeometry(g.value(QStringLiteral("switch_pen_fix")));
    m_pSwitchFM->setGeometry(g.value(QStringLiteral("switch_FloatingMove")));
    m_pSwitchAAC->setGeometry(g.value(QStringLiteral("switch_AutoAllClear")));
    m_pSwitchClear->setGeometry(g.value(QStringLiteral("switch_Clear")));

    // Hidden rows still exist and stay connected, so their setters keep working; ClickRowAt passes
    // over them because their titles are hidden. The casts give the list a single element type.
    for (QWidget* hidden :
         {static_cast<QWidget*>(ui->label_Cursor), static_cast<QWidget*>(ui->label_CursorData),
          static_cast<QWidget*>(m_pSwitchCursor), static_cast<QWidget*>(ui->label_MultiWrite),
          static_cast<QWidget*>(ui->label_MultiWriteData), static_cast<QWidget*>(m_pSwitchMultiWrite),
          static_cast<QWidget*>(ui->label_Dual), static_cast<QWidget*>(ui->label_DualData),
          static_cast<QWidget*>(ui->label_DualData_2), static_cast<QWidget*>(m_pSwitchDual)})
        hidden->hide();
    for (Switch* sw : {m_pSwitchFM, m_pSwitchAAC, m_pSwitchClear, m_pSwitchCursor, m_pSwitchDual,
                       m_pSwitchMultiWrite, m_pSwitchPenFix})
        sw->setDpiRatio(r);

    ui->Scroll_Area->setGeometry(R::ScrollAreaRect(w, h, r));
    // Takes the geometry of Btn_Init, so it has to follow the loop that places the buttons.
    contents->setGeometry(R::ScrollContentsRect(w, m_dScrollBarWidth, r, ui->Btn_Init->geometry()));
    // This brand cannot pick the second and third page by clicking. SetBasePage can still mark
    // them, since it does not look at the enabled state.
    if (brand::is(brand::Code::Oska)) {
        ui->Btn_Page2->setEnabled(false);
        ui->Btn_Page3->setEnabled(false);
    }

    ui->Btn_MenuClose->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                       "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    ui->label_Menu->setStyleSheet(iUtil::GetBoldLabelStyle(f + 3, fontFamily));
    // The last argument follows the ratio: r = 1 gives 16, r = 1.5 gives 25.
    const QString titleStyle = iUtil::GetLabelStyle(f - 3, fontFamily, 18 * r - 2);
    for (QLabel* l :
         {ui->label_page, ui->label_PenTip, ui->label_MenuLocation, ui->label_FloatingMove, ui->label_pen_fix,
          ui->label_AutoAllClear, ui->label_Clear, ui->label_Cursor, ui->label_Dual, ui->label_MultiWrite})
        l->setStyleSheet(titleStyle);
    ui->comboBox->setStyleSheet(iUtil::GetComboBoxStyleBlue(fontFamily, int(30 * r), f - 3));
    const QString grayStyle = iUtil::GetGrayLabelStyle(f - 3, fontFamily);
    for (QLabel* l :
         {ui->label_FMOption, ui->label_FMInfo, ui->label_pen_fixData, ui->label_pen_fixData_2,
          ui->label_AACOption, ui->label_AACInfo, ui->label_ClearData, ui->label_CursorData,
          ui->label_DualData, ui->label_DualData_2, ui->label_MultiWriteData, ui->label_SelectMonitorData})
        l->setStyleSheet(grayStyle);
    const QString outline = iUtil::GetOutlineBtnStyle(f - 3, fontFamily);
    ui->Btn_SelectMonitor->setStyleSheet(outline);
    ui->Btn_Init->setStyleSheet(outline);
    ui->Frame_Logo->setStyleSheet(QStringLiteral("border-image: url(:/Logo/LogoMenu);"));
    ui->Scroll_Area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    contents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));

    // Lets the user drag the contents with the left button as well as use the scroll bar.
    QScroller::grabGesture(ui->Scroll_Area->viewport(), QScroller::LeftMouseButtonGesture);
    ui->Scroll_Area->setMinimumWidth(w);
    ui->Frame_Logo->hide();
    ui->Btn_MenuClose->hide();

    using W = Note_OptionWidget;
    // Connected before the items are added, so that the first item also sets the enabled state of
    // the floating-move switch.
    connect(ui->comboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &W::OptMenuLocation);
    connect(m_pSwitchFM, &Switch::clicked, this, &W::OptCheckFM);
    connect(m_pSwitchAAC, &Switch::clicked, this, &W::OptCheckAAC);
    connect(m_pSwitchPenFix, &Switch::clicked, this, &W::OptCheckZoomPenThickFix);
    connect(m_pSwitchClear, &Switch::clicked, this, &W::OptCheckClear);
    connect(m_pSwitchCursor, &Switch::clicked, this, &W::OptCheckCursor);
    connect(m_pSwitchDual, &Switch::clicked, this, &W::OptCheckDual);
    connect(m_pSwitchMultiWrite, &Switch::clicked, this, &W::OptCheckMultiWrite);
    connect(ui->Btn_SelectMonitor, &QPushButton::clicked, this, &W::OptSelectScreen);
    connect(ui->Btn_MenuClose, &QPushButton::clicked, this, &W::BtnMenuClose);
    connect(ui->Btn_Default, &QPushButton::clicked, this, &W::BtnPenTipDefault);
    connect(ui->Btn_LEllipse, &QPushButton::clicked, this, &W::BtnPenTipLEllipse);
    connect(ui->Btn_REllipse, &QPushButton::clicked, this, &W::BtnPenTipREllipse);
    connect(ui->Btn_LRect, &QPushButton::clicked, this, &W::BtnPenTipLRect);
    connect(ui->Btn_RRect, &QPushButton::clicked, this, &W::BtnPenTipRRect);
    connect(ui->Btn_Page1, &QPushButton::clicked, this, &W::BtnWhiteBoard);
    connect(ui->Btn_Page2, &QPushButton::clicked, this, &W::BtnBlackBoard);
    connect(ui->Btn_Page3, &QPushButton::clicked, this, &W::BtnChalkBoard);
    connect(ui->Btn_Init, &QPushButton::clicked, this, &W::BtnInit);

    ui->Btn_Init->setText(text(422));
    ui->label_Menu->setText(text(332));
    ui->label_page->setText(text(423));
    ui->label_PenTip->setText(text(421));
    ui->label_MenuLocation->setText(text(335));
    ui->label_FloatingMove->setText(text(417));
    ui->label_FMInfo->setText(text(418));
    ui->label_pen_fix->setText(text(432));
    ui->label_pen_fixData_2->setText(text(433));
    ui->label_AutoAllClear->setText(text(419));
    ui->label_AACInfo->setText(text(420));
    ui->label_Clear->setText(text(334));
    ui->label_Cursor->setText(text(386));
    ui->label_MultiWrite->setText(text(414));
    ui->label_Dual->setText(text(317));
    ui->label_DualData_2->setText(text(318));
    ui->Btn_SelectMonitor->setText(text(415));
    ui->label_SelectMonitorData->setText(text(416));
    // Kept as members because ShowOnOff needs them long after config, which is only borrowed for
    // this call, is gone.
    m_strOn = text(409);
    m_strOff = text(410);
    for (QLabel* l : {ui->label_ClearData, ui->label_CursorData, ui->label_DualData, ui->label_MultiWriteData,
                      ui->label_pen_fixData})
        l->setText(m_strOff);

    // The first item becomes current and runs OptMenuLocation(0) before the
    // main window listens.
    for (int key : {336, 337, 338, 339, 340, 424})
        ui->comboBox->addItem(text(key));

    // Set before the filter goes in, because LayOut reads the ratio. Until the filter is
    // installed, this widget's own resize events do not reach LayOut.
    m_dpiRatio = r;
    installEventFilter(this);
}

// The pen-tip names must be in the table before SetBtnStyle looks their paths up, hence the
// separate first loop. Icon sizes come from InitWidget, so call this after it. Every button is
// drawn in state 1, unselected.
void Note_OptionWidget::SetButtonImages()
{
    const QStringList& names = R::PenTipNames();
    for (const QString& name : names)
        InsertBtnImageInfo(name, QStringLiteral("MainMenu"), name, QString(), QString());
    const QVector<QPushButton*> tips = PenTipButtons();
    for (int i = 0; i < tips.size(); ++i)
        SetBtnStyle(tips[i], m_nIconWidth, m_nIconHeight, names[i], 1);
    const QVector<QPushButton*> pages = PageButtons();
    for (int i = 0; i < pages.size(); ++i)
        SetBtnStyle(pages[i], m_nIconWidth, m_nIconHeight, QLatin1String(kBoardStyleNames[i]), 1);
}

void Note_OptionWidget::InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                                           const QString& tooltip, const QString& extra)
{
    R::InsertBtnImageInfo(m_btnImages, key, folder, image, tooltip, extra);
}

QString Note_OptionWidget::GetBtnImagePath(const QString& key, int state) const
{
    return R::BtnImagePath(m_btnImages, key, state);
}

// Board names are styled by style sheet alone, and width, height and state play no part. Other
// names are looked up in the picture table and drawn as an icon. The states passed in this class
// are 1 for normal, 2 for hovered and 3 for selected.
void Note_OptionWidget::SetBtnStyle(QPushButton* button, int width, int height, const QString& name,
                                    int state)
{
    if (!button)
        return;
    if (R::IsBoardStyleName(name)) {
        // Any name that passed the test above and is neither white nor black is taken as chalk,
        // page 2.
        const int page = name == QLatin1String("WhiteBoardStyle")   ? 0
                         : name == QLatin1String("BlackBoardStyle") ? 1
                                                                    : 2;
        button->setStyleSheet(R::BoardStyle(page));
    } else {
        button->setStyleSheet(QStringLiteral("QPushButton { background-color: transparent; border: none; "
                                             "border-radius: 0px; }"));
        const QPixmap pixmap = iUtil::GetSvgPixmap(GetBtnImagePath(name, state), QSize(width, height),
                                                   QPoint(0, 0), QSize(width, height));
        button->setIcon(QIcon(pixmap));
        button->setIconSize(pixmap.size());
    }
    // A cursor of its own keeps the button on the arrow while the panel around it shows the menu
    // cursor set in eventFilter.
    button->setCursor(Qt::ArrowCursor);
}

// Clears all pages first and then marks one, so two pages are never left marked. A value without a
// button gives a negative index and leaves none marked. Nothing is emitted here, so stored values
// can be shown without being reported back.
void Note_OptionWidget::SetBasePage(int page)
{
    const QVector<QPushButton*> pages = PageButtons();
    for (int i = 0; i < pages.size(); ++i) {
        pages[i]->setChecked(false);
        pages[i]->setStyleSheet(R::BoardStyle(i));
    }
    const int b = R::PageButton(page);
    if (b < 0)
        return;
    pages[b]->setChecked(true);
    pages[b]->setStyleSheet(R::BoardSelectedStyle(b));
}

// Works as SetBasePage does: every tip returns to state 1, then the matching one gets state 3. The
// checked flag matters beyond looks, since eventFilter uses it to leave the selected tip's picture
// alone.
void Note_OptionWidget::SetPenTip(int type)
{
    const QVector<QPushButton*> tips = PenTipButtons();
    const QStringList& names = R::PenTipNames();
    for (int i = 0; i < tips.size(); ++i) {
        tips[i]->setChecked(false);
        SetBtnStyle(tips[i], m_nIconWidth, m_nIconHeight, names[i], 1);
    }
    const int b = R::PenTipButton(type);
    if (b < 0)
        return;
    tips[b]->setChecked(true);
    SetBtnStyle(tips[b], m_nIconWidth, m_nIconHeight, names[b], 3);
}

void Note_OptionWidget::SetMenuLocation(int value)
{
    // A changed index makes the combo box call OptMenuLocation, so showing a stored value can emit
    // Signal_MenuLoation too. Setting the index that is already current stays silent.
    ui->comboBox->setCurrentIndex(R::ComboIndex(value));
}

void Note_OptionWidget::ShowOnOff(QLabel* value, bool on)
{
    value->setText(on ? m_strOn : m_strOff);
}

// Shared by all the switch setters. The switch may still be null before InitWidget, in which case
// only the text changes, and it stays empty while m_strOn and m_strOff are unset.
void Note_OptionWidget::SetCheck(Switch* sw, QLabel* value, bool on)
{
    if (sw) {
        sw->setChecked(on);
        sw->initState(on);
    }
    ShowOnOff(value, on);
}

void Note_OptionWidget::SetCheckFM(bool on)
{
    SetCheck(m_pSwitchFM, ui->label_FMOption, on);
}

void Note_OptionWidget::SetCheckAAC(bool on)
{
    SetCheck(m_pSwitchAAC, ui->label_AACOption, on);
}

void Note_OptionWidget::SetCheckClear(bool on)
{
    SetCheck(m_pSwitchClear, ui->label_ClearData, on);
}

void Note_OptionWidget::SetCheckZoomPenThickFix(bool on)
{
    SetCheck(m_pSwitchPenFix, ui->label_pen_fixData, on);
}

void Note_OptionWidget::SetCheckCursor(bool on)
{
    SetCheck(m_pSwitchCursor, ui->label_CursorData, on);
}

void Note_OptionWidget::SetCheckDual(bool on)
{
    SetCheck(m_pSwitchDual, ui->label_DualData, on);
}

void Note_OptionWidget::SetCheckMultiWrite(bool on)
{
    SetCheck(m_pSwitchMultiWrite, ui->label_MultiWriteData, on);
}

void Note_OptionWidget::OptMenuLocation(int index)
{
    // Done ahead of the index test, so the switch is updated even when the combo box has no
    // current item.
    if (m_pSwitchFM)
        m_pSwitchFM->setEnabled(R::FloatingMoveEnabled(index));
    // No current item (an unknown stored location) is no location to move to.
    if (index < 0)
        return;
    emit Signal_MenuLoation(R::MenuLocation(index));
}

// Runs after a click, when the switch already shows the new state, so only the text beside it has
// to follow. The other OptCheck slots work the same way.
void Note_OptionWidget::OptCheckFM(bool on)
{
    ShowOnOff(ui->label_FMOption, on);
    emit Signal_CheckFM(on);
}

void Note_OptionWidget::OptCheckAAC(bool on)
{
    ShowOnOff(ui->label_AACOption, on);
    emit Signal_CheckAAC(on);
}

void Note_OptionWidget::OptCheckZoomPenThickFix(bool bCheck)
{
    ShowOnOff(ui->label_pen_fixData, bCheck);
    emit Signal_CheckZoomPenThickFix(bCheck);
}

void Note_OptionWidget::OptCheckClear(bool on)
{
    ShowOnOff(ui->label_ClearData, on);
    emit Signal_CheckClear(on);
}

void Note_OptionWidget::OptCheckCursor(bool on)
{
    ShowOnOff(ui->label_CursorData, on);
    emit Signal_CheckCursor(on);
}

void Note_OptionWidget::OptCheckDual(bool on)
{
    ShowOnOff(ui->label_DualData, on);
    emit Signal_CheckDual(on);
}

void Note_OptionWidget::OptCheckMultiWrite(bool on)
{
    ShowOnOff(ui->label_MultiWriteData, on);
    emit Signal_CheckMultiWrite(on);
}

void Note_OptionWidget::OptSelectScreen()
{
    emit Signal_FunctionLog_Count(9);
    emit Signal_SelectScreen();
}

void Note_OptionWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

// Marks the tip at once and then emits the same number, without waiting for an answer. The numbers
// 0 to 4 must stay in step with what SetPenTip accepts.
void Note_OptionWidget::BtnPenTipDefault()
{
    SetPenTip(0);
    emit Signal_PentipType(0);
}

void Note_OptionWidget::BtnPenTipLEllipse()
{
    SetPenTip(1);
    emit Signal_PentipType(1);
}

void Note_OptionWidget::BtnPenTipREllipse()
{
    SetPenTip(2);
    emit Signal_PentipType(2);
}

void Note_OptionWidget::BtnPenTipLRect()
{
    SetPenTip(3);
    emit Signal_PentipType(3);
}

void Note_OptionWidget::BtnPenTipRRect()
{
    SetPenTip(4);
    emit Signal_PentipType(4);
}

// Same pattern as the pen tips: SetBasePage moves the mark, then the page number 0, 1 or 2 is
// emitted.
void Note_OptionWidget::BtnWhiteBoard()
{
    qDebug() << "call Note_OptionWidget::BtnWhiteBoard()";
    SetBasePage(0);
    emit Signal_BasePage(0);
}

void Note_OptionWidget::BtnBlackBoard()
{
    qDebug() << "call Note_OptionWidget::BtnBlackBoard()";
    SetBasePage(1);
    emit Signal_BasePage(1);
}

void Note_OptionWidget::BtnChalkBoard()
{
    qDebug() << "call Note_OptionWidget::BtnChalkBoard()";
    SetBasePage(2);
    emit Signal_BasePage(2);
}

// Changes nothing on the panel itself; the reset values appear once they are pushed back through
// the setters.
void Note_OptionWidget::BtnInit()
{
    qDebug() << "call Note_OptionWidget::BtnInit()";
    emit Signal_Init();
}

// Refits the scroll area and background to the present size after a resize. The rows keep the
// places InitWidget gave them, and the contents again end where Btn_Init dictates.
void Note_OptionWidget::LayOut()
{
    const int w = width();
    const int h = height();
    // Keeps the bar at least 2 wide: a ratio of 0.5 gives 1.5, which is raised to 2.
    if (m_dScrollBarWidth < 2)
        m_dScrollBarWidth = 2;
    ui->scrollAreaWidgetContents->setGeometry(
        R::ScrollContentsRect(w, m_dScrollBarWidth, m_dpiRatio, ui->Btn_Init->geometry()));
    ui->Scroll_Area->setGeometry(R::ScrollAreaRect(w, h, m_dpiRatio));
    ui->Scroll_Area->setMinimumWidth(w);
    ui->label_backColor->setGeometry(0, 0, w, h);
}

// Sees events of the pen-tip and page buttons and, once InitWidget has run, of the panel itself.
// Tests on watched keep a button's own resize or hide from triggering the panel's handling.
bool Note_OptionWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverLeave) {
        const QVector<QPushButton*> tips = PenTipButtons();
        // For anything that is not a push button the cast gives null, which is not in the list, so
        // the index is -1 and the hover is ignored. Page buttons end up at -1 as well.
        const int i = tips.indexOf(qobject_cast<QPushButton*>(watched));
        if (i >= 0 && !tips[i]->isChecked())
            SetBtnStyle(tips[i], m_nIconWidth, m_nIconHeight, R::PenTipNames()[i],
                        type == QEvent::HoverEnter ? 2 : 1);
    } else if (type == QEvent::Enter) {
        // Falls back to the arrow if the picture cannot be loaded. The hot spot is the picture's
        // top-left corner.
        const QPixmap cursor(QStringLiteral(":/Cursor/Menu"));
        setCursor(cursor.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(cursor, 0, 0));
    } else if (type == QEvent::Resize && watched == this) {
        LayOut();
    } else if (type == QEvent::Hide && watched == this) {
        // A side panel opens at its top again.
        ui->Scroll_Area->verticalScrollBar()->setValue(0);
    }
    // The base version returns false, so the events looked at here still reach their widget.
    return QWidget::eventFilter(watched, event);
}

void Note_OptionWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Converts from panel to scroll-contents coordinates. With the area at (0, 40) and scrolled
    // down by 60, a press at (30, 100) becomes (30, 120).
    ClickRowAt(event->pos() - ui->Scroll_Area->pos() +
               QPoint(ui->Scroll_Area->horizontalScrollBar()->value(),
                      ui->Scroll_Area->verticalScrollBar()->value()));
}

// Pairs each switch with its title and its value text; a switch missing here could be worked only
// by hitting the switch itself.
QVector<Note_OptionWidget::Row> Note_OptionWidget::Rows() const
{
    return {{ui->label_FloatingMove, ui->label_FMOption, m_pSwitchFM},
            {ui->label_AutoAllClear, ui->label_AACOption, m_pSwitchAAC},
            {ui->label_Clear, ui->label_ClearData, m_pSwitchClear},
            {ui->label_Cursor, ui->label_CursorData, m_pSwitchCursor},
            {ui->label_Dual, ui->label_DualData, m_pSwitchDual},
            {ui->label_MultiWrite, ui->label_MultiWriteData, m_pSwitchMultiWrite},
            {ui->label_pen_fix, ui->label_pen_fixData, m_pSwitchPenFix}};
}

void Note_OptionWidget::ClickRowAt(const QPoint& p)
{
    for (const Row& row : Rows()) {
        // isHidden() is true only for a widget hidden itself, so a row is not skipped merely
        // because a parent is not showing.
        if (!row.sw || row.title->isHidden())
            continue;
        if (row.title->geometry().contains(p) || row.value->geometry().contains(p))
            row.sw->click();
    }
}
