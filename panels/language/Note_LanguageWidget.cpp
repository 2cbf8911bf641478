/*
 * Offers one button per installed language and reports the user's pick. InitWidget finds the 25
 * buttons, places the installed ones without gaps, and connects and captions all of them. A click
 * passes through its own slot to Choose, then to OptLanguage, which moves the check mark and emits
 * the code. The index in LanguageGrid::codes() ties everything together: button, slot, file check
 * and caption key all go by it.
 */
#include "panels/language/Note_LanguageWidget.h"
#include "ui_Note_LanguageWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/language/LanguageGrid.h"
#include "panels/menu/MenuImages.h"
#include "panels/menu/SidePanelFrame.h"

#include <QDebug>
#include <QDir>
#include <QEvent>
#include <QScrollBar>
#include <QSettings>

Note_LanguageWidget::Note_LanguageWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_LanguageWidget)
{
    InitMenuImages();
    ui->setupUi(this);
}

Note_LanguageWidget::~Note_LanguageWidget()
{
    delete ui;
}

void Note_LanguageWidget::InitWidget(double dpiRatio, const QString& languageFolder,
                                     const QVector<QString>& menu, const QString& fontFamily, int unused,
                                     int fontSize)
{
    Q_UNUSED(unused)
    const double r = dpiRatio;
    const int w = width();
    const int h = height();
    m_titleFontSize = fontSize + 3;
    m_fontSize = fontSize;
    m_smallFontSize = fontSize - 3;
    m_scrollBarWidth = 3 * r;

    SidePanelFrame::placeHeader(this, r, ui->label_backColor, ui->Frame_Logo, ui->Btn_MenuClose,
                                ui->label_Menu);
    ui->label_backColor->setGeometry(0, 0, w, h);

    m_buttons.clear();
    // The form must have a Btn_ name for every code: findChild returns null for a missing one, and
    // the lines below dereference each pointer.
    for (int i = 0; i < LanguageGrid::kCount; ++i)
        m_buttons.append(ui->scrollAreaWidgetContents->findChild<QPushButton*>(LanguageGrid::buttonName(i)));
    const LanguageGrid::Grid grid = LanguageGrid::grid(r, w);
    qDebug() << "Note_LanguageWidget::InitWidget | columns" << grid.columns << "rows" << grid.rows
             << "remainder" << grid.remainder;
    // Only languages whose file is installed are offered, packed in order.
    int cell = 0;
    // Button i keeps its place in the list even when hidden; only the cell counter skips. With
    // just languages 0 and 2 installed, they take cells 0 and 1.
    for (int i = 0; i < LanguageGrid::kCount; ++i) {
        const bool installed = LanguageTexts::isInstalled(i, languageFolder);
        m_buttons[i]->setVisible(installed);
        if (installed)
            m_buttons[i]->setGeometry(grid.cells[cell++]);
    }
    m_dpiRatio = r;
    // Needs the visibility and geometry set above, because it looks for the last offered button.
    LayOutFrame();

    ui->Btn_MenuClose->setStyleSheet(
        QStringLiteral("QPushButton {border-image: url(:/MainMenu/Back);}"
                       "QPushButton:pressed {border-image: url(:/MainMenu/Back);}"));
    ui->label_Menu->setStyleSheet(iUtil::GetBoldLabelStyle(m_titleFontSize, fontFamily));
    const QString buttonStyle = iUtil::GetOutlineBtnStyle(m_smallFontSize, fontFamily);
    for (QPushButton* b : m_buttons) {
        b->setStyleSheet(buttonStyle);
        b->setCheckable(true);
    }
    SidePanelFrame::styleBody(ui->Frame_Logo, ui->Scroll_Area, ui->scrollAreaWidgetContents);
    ui->Frame_Logo->hide();
    ui->Btn_MenuClose->hide();

    using W = Note_LanguageWidget;
    // Entry i must be the slot that calls Choose(i), in the order of codes(); swapping two would
    // report the wrong language.
    static void (W::*const handlers[LanguageGrid::kCount])() = {
        &W::OptKOR, &W::OptENG, &W::OptJPN, &W::OptCHS, &W::OptCHT, &W::OptDEU, &W::OptPTB,
        &W::OptFRA, &W::OptITA, &W::OptIND, &W::OptPLK, &W::OptRUS, &W::OptROM, &W::OptDAN,
        &W::OptESN, &W::OptBGR, &W::OptLTH, &W::OptCSY, &W::OptFIN, &W::OptNON, &W::OptSVE,
        &W::OptFAR, &W::OptARA, &W::OptVIT, &W::OptHEB};
    for (int i = 0; i < LanguageGrid::kCount; ++i)
        connect(m_buttons[i], &QPushButton::clicked, this, handlers[i]);
    connect(ui->Btn_MenuClose, &QPushButton::clicked, this, &W::BtnMenuClose);

    // A missing file or key leaves the caption empty; the button still works.
    QSettings index(QDir(languageFolder).filePath(QStringLiteral("LangIndex.lng")), QSettings::IniFormat);
    // Must come before any value is read; without it the INI text would be taken as Latin-1 and
    // captions in other scripts would come out garbled.
    index.setIniCodec("UTF-8");
    index.beginGroup(QStringLiteral("Language"));
    ui->label_Menu->setText(menu.value(LanguageTexts::indexOf(LangGroup::Menu, 817)));
    for (int i = 0; i < LanguageGrid::kCount; ++i)
        m_buttons[i]->setText(index.value(LanguageGrid::indexKey(i)).toString());
    index.endGroup();

    installEventFilter(this);
}

// Searches backwards for the last offered button and gives its geometry to the shared layout.
// isHidden() is used since isVisible() would be false for every button while the panel itself is
// not shown. With no language installed the HEB button's geometry stands in.
void Note_LanguageWidget::LayOutFrame()
{
    QRect last = ui->Btn_HEB->geometry();
    for (auto it = m_buttons.crbegin(); it != m_buttons.crend(); ++it) {
        if (!(*it)->isHidden()) {
            last = (*it)->geometry();
            break;
        }
    }
    SidePanelFrame::layOut(this, m_dpiRatio, LanguageGrid::scrollTop(m_dpiRatio), last, m_scrollBarWidth,
                           ui->Scroll_Area, ui->scrollAreaWidgetContents, ui->label_backColor);
}

// setChecked emits no clicked signal, so marking the stored language does not report a choice. An
// index outside the list, such as -1, unchecks every button.
void Note_LanguageWidget::BtnLangCheck(int index)
{
    for (int i = 0; i < m_buttons.size(); ++i)
        m_buttons[i]->setChecked(i == index);
}

// Relies on a checkable button toggling before it emits clicked. Picking ENG while KOR is checked
// arrives with ENG on, so KOR is cleared and the code sent; clicking ENG again arrives with it
// off, and only the last line runs to switch it back on.
void Note_LanguageWidget::OptLanguage(QPushButton* button, int LangIdx, QString strLanguage)
{
    // The click has toggled the button already; a click on the checked
    // language unchecks nothing and reports nothing.
    if (button->isChecked()) {
        BtnLangCheck(LangIdx);
        emit Signal_SetLanguage(strLanguage);
    }
    button->setChecked(true);
}

// Works only after InitWidget has filled m_buttons; before that, value() yields a null button,
// which OptLanguage dereferences.
void Note_LanguageWidget::Choose(int index)
{
    OptLanguage(m_buttons.value(index), index, LanguageGrid::codes().value(index));
}

// This slot and the language slots below differ only in the index, which must be the code's
// position in LanguageGrid::codes().
void Note_LanguageWidget::OptKOR()
{
    Choose(0);
}
void Note_LanguageWidget::OptENG()
{
    Choose(1);
}
void Note_LanguageWidget::OptJPN()
{
    Choose(2);
}
void Note_LanguageWidget::OptCHS()
{
    Choose(3);
}
void Note_LanguageWidget::OptCHT()
{
    Choose(4);
}
void Note_LanguageWidget::OptDEU()
{
    Choose(5);
}
void Note_LanguageWidget::OptPTB()
{
    Choose(6);
}
void Note_LanguageWidget::OptFRA()
{
    Choose(7);
}
void Note_LanguageWidget::OptITA()
{
    Choose(8);
}
void Note_LanguageWidget::OptIND()
{
    Choose(9);
}
void Note_LanguageWidget::OptPLK()
{
    Choose(10);
}
void Note_LanguageWidget::OptRUS()
{
    Choose(11);
}
void Note_LanguageWidget::OptROM()
{
    Choose(12);
}
void Note_LanguageWidget::OptDAN()
{
    Choose(13);
}
void Note_LanguageWidget::OptESN()
{
    Choose(14);
}
void Note_LanguageWidget::OptBGR()
{
    Choose(15);
}
void Note_LanguageWidget::OptLTH()
{
    Choose(16);
}
void Note_LanguageWidget::OptCSY()
{
    Choose(17);
}
void Note_LanguageWidget::OptFIN()
{
    Choose(18);
}
void Note_LanguageWidget::OptNON()
{
    Choose(19);
}
void Note_LanguageWidget::OptSVE()
{
    Choose(20);
}
void Note_LanguageWidget::OptFAR()
{
    Choose(21);
}
void Note_LanguageWidget::OptARA()
{
    Choose(22);
}
void Note_LanguageWidget::OptVIT()
{
    Choose(23);
}
void Note_LanguageWidget::OptHEB()
{
    Choose(24);
}

void Note_LanguageWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

bool Note_LanguageWidget::eventFilter(QObject* watched, QEvent* event)
{
    SidePanelFrame::filterEvent(this, watched, event, [this] {
        if (m_scrollBarWidth < 2)
            m_scrollBarWidth = 2;
        LayOutFrame();
    });
    return QWidget::eventFilter(watched, event);
}

void Note_LanguageWidget::hideEvent(QHideEvent* event)
{
    // Returns the list to its start for the next showing.
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
