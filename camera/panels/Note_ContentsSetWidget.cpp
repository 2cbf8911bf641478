/*
 * Builds a page of on/off rows and three navigation buttons and turns clicks on them into signals.
 * InitWidget has to run first: it creates the controls, copies the config texts and keeps a
 * pointer to the menu texts. Stored values then come in through the SetCheck and Set...Info
 * methods, which write straight to the controls, while user clicks go through the OptCheck and Btn
 * slots, which emit. Switching the watermark off passes through a question first and can be taken
 * back there. A press on certain labels is handed on as a click on the control beside them.
 */
#include "camera/panels/Note_ContentsSetWidget.h"

#include "camera/panels/RecordSettingsRules.h"
#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "toolbar/controls/Switch.h"

#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

namespace R = RecordSettingsRules;

namespace
{
// These values index m_sw, m_rowTitle, m_rowValue and the title and text arrays in InitWidget. The
// accessors in the header use 0, 2 and 4 as plain numbers, so a new order has to be carried over
// there too.
enum Row { FileName, Count, Watermark, Preview, CursorHighlight };
}

Note_ContentsSetWidget::Note_ContentsSetWidget(QWidget* parent) : RecordPanelBase(parent) {}

void Note_ContentsSetWidget::InitWidget(double dpiRatio, const QVector<QString>& config,
                                        const QVector<QString>* menu, const QString& fontFamily, int fontSize)
{
    // The config texts are copied, but the menu is held by pointer and read again when the
    // watermark question opens, so the caller's vector must stay alive until then.
    m_config = config;
    m_menu = menu;
    // QVector::value gives an empty string for a position outside the list, so a missing text
    // leaves a blank caption.
    auto cfg = [this](int key) { return m_config.value(LanguageTexts::indexOf(LangGroup::Config, key)); };
    auto mnu = [this](int key) { return MenuText(key); };
    BuildFrame(dpiRatio, fontFamily, fontSize, cfg(320));
    m_on = cfg(409);
    m_off = cfg(410);

    const char* const titles[] = {"label_FileName", "label_Count", "label_Watermark", "label_Preview",
                                  "label_CursorHighlight"};
    const QString texts[] = {cfg(322), cfg(412), mnu(831), QString(), cfg(434)};
    const QString rowStyle = iUtil::GetLabelStyle(fontSize - 3, fontFamily, 18 * dpiRatio - 2);
    const QString grayStyle = iUtil::GetGrayLabelStyle(fontSize - 3, fontFamily);
    const int w = width();
    int y = 0;
    for (int i = 0; i < 5; ++i) {
        m_rowTitle[i] = AddLabel(QLatin1String(titles[i]), texts[i]);
        m_rowValue[i] = AddLabel(QLatin1String(titles[i]) + QStringLiteral("Data"), m_off);
        m_sw[i] = new Switch(contents());
        m_rowTitle[i]->setStyleSheet(rowStyle);
        m_rowValue[i]->setStyleSheet(grayStyle);
        // Count and Preview get real but hidden controls, so their setters and slots still have
        // something to write to. The continue below skips the advance of y, so they leave no gap.
        const bool shown = i != Count && i != Preview;
        if (!shown) {
            m_rowTitle[i]->hide();
            m_rowValue[i]->hide();
            m_sw[i]->hide();
            continue;
        }
        m_sw[i]->setDpiRatio(dpiRatio);
        m_rowTitle[i]->setGeometry(0, y, w - u(70), u(40));
        m_sw[i]->setGeometry(w - u(10) - u(60), y, u(60), u(40));
        m_rowValue[i]->setGeometry(u(30), y + u(40), w - u(60), u(24));
        // With u(n) taken as n, a shown row uses 74 units: FileName starts at 0, Watermark at 74,
        // CursorHighlight at 148, and y ends at 222.
        y += u(40) + u(24) + u(10);
    }
    m_note = AddLabel(QStringLiteral("label_CursorHighlightData_2"), cfg(435));
    m_note->setStyleSheet(grayStyle);
    m_note->setWordWrap(true);
    // Taking back the 10 units of row spacing puts the note directly under the cursor highlight
    // value: 222 - 10 = 212, and that value label ends at 148 + 64 = 212.
    m_note->setGeometry(u(30), y - u(10), w - u(60), u(40));
    y += u(40);

    const QString navStyle = iUtil::GetSubMenuBtnStyle(fontSize - 3, fontFamily, 18 * dpiRatio);
    // Holds the addresses of the members, so the loop stores the new controls in the members
    // themselves.
    QPushButton** buttons[] = {&m_camera, &m_mic, &m_screen};
    QLabel** datas[] = {&m_cameraData, &m_micData, &m_screenData};
    const char* const names[] = {"Btn_Camera", "Btn_Mic", "Btn_Screen"};
    const char* const dataNames[] = {"label_CameraData", "label_MicData", "label_ScreenData"};
    for (int i = 0; i < 3; ++i) {
        *buttons[i] = AddButton(QLatin1String(names[i]), cfg(406 + i));
        (*buttons[i])->setStyleSheet(navStyle);
        (*buttons[i])->setGeometry(0, y, w - u(18), u(40));
        *datas[i] = AddLabel(QLatin1String(dataNames[i]));
        (*datas[i])->setStyleSheet(grayStyle);
        (*datas[i])->setGeometry(u(30), y + u(40), w - u(60), u(24));
        y += u(40) + u(24) + u(10);
    }
    SetLastControl(m_screenData);
    LayOut();

    using W = Note_ContentsSetWidget;
    connect(m_sw[FileName], &Switch::clicked, this, &W::OptCheckFileName);
    connect(m_sw[Count], &Switch::clicked, this, &W::OptCheckCount);
    connect(m_sw[Watermark], &Switch::clicked, this, &W::OptCheckWatermarkRecScreen);
    connect(m_sw[Preview], &Switch::clicked, this, &W::OptCheckPreviewRecScreen);
    connect(m_sw[CursorHighlight], &Switch::clicked, this, &W::OptCheckCursorHighlight);
    connect(m_camera, &QPushButton::clicked, this, &W::BtnCamera);
    connect(m_mic, &QPushButton::clicked, this, &W::BtnMic);
    connect(m_screen, &QPushButton::clicked, this, &W::BtnScreen);
    connect(m_close, &QPushButton::clicked, this, &W::BtnMenuClose);
}

// Sets switch and text together so they cannot disagree. The null checks make a call before
// InitWidget do nothing; the value is then lost, since InitWidget starts each row with the off
// text.
void Note_ContentsSetWidget::SetCheck(int row, bool on)
{
    if (m_sw[row]) {
        m_sw[row]->setChecked(on);
        m_sw[row]->initState(on);
    }
    if (m_rowValue[row])
        m_rowValue[row]->setText(on ? m_on : m_off);
}

void Note_ContentsSetWidget::SetCheckFileName(bool on)
{
    SetCheck(FileName, on);
}

void Note_ContentsSetWidget::SetCheckCount(bool on)
{
    SetCheck(Count, on);
}

void Note_ContentsSetWidget::SetCheckWatermarkRecScreen(bool on)
{
    SetCheck(Watermark, on);
}

void Note_ContentsSetWidget::SetCheckPreviewRecScreen(bool on)
{
    SetCheck(Preview, on);
}

void Note_ContentsSetWidget::SetCheckCursorHighlight(bool on)
{
    SetCheck(CursorHighlight, on);
}

void Note_ContentsSetWidget::SetCameraInfo(const ConfigInfo* config)
{
    // A null config leaves the previous summary standing.
    if (config && m_cameraData)
        m_cameraData->setText(R::cameraSummary(*config));
}

void Note_ContentsSetWidget::SetMicInfo(const ConfigInfo* config)
{
    if (config && m_micData)
        m_micData->setText(R::micSummary(*config));
}

void Note_ContentsSetWidget::SetScreenInfo(const ConfigInfo* config)
{
    if (config && m_screenData)
        m_screenData->setText(R::screenSummary(m_config, *config));
}

QString Note_ContentsSetWidget::GetFrameRateText(int index) const
{
    return R::frameRateText(index);
}

QString Note_ContentsSetWidget::GetQualityText(int quality, int caption) const
{
    return R::qualityText(m_config, quality, caption);
}

void Note_ContentsSetWidget::OptCheckFileName(bool on)
{
    m_rowValue[FileName]->setText(on ? m_on : m_off);
    emit Signal_CheckFileName(on);
}

void Note_ContentsSetWidget::OptCheckCount(bool on)
{
    m_rowValue[Count]->setText(on ? m_on : m_off);
    emit Signal_CheckCount(on);
}

QString Note_ContentsSetWidget::MenuText(int key) const
{
    return m_menu ? m_menu->value(LanguageTexts::indexOf(LangGroup::Menu, key)) : QString();
}

// The box blocks until it is answered. Both buttons have the same role, so the answer is found by
// comparing the clicked button with the second one; any other outcome counts as a refusal.
bool Note_ContentsSetWidget::ConfirmWatermarkOff()
{
    auto mnu = [this](int key) { return MenuText(key); };
    QMessageBox box;
    box.setText(mnu(832));
    box.addButton(mnu(833), QMessageBox::ActionRole);
    QPushButton* off = box.addButton(mnu(834), QMessageBox::ActionRole);
    box.exec();
    return box.clickedButton() == off;
}

// By now the switch has already moved. Turning on is reported at once; turning off is reported
// after the question is confirmed. On refusal SetCheck puts switch and text back to on without a
// signal, because listeners were never told of a change.
void Note_ContentsSetWidget::OptCheckWatermarkRecScreen(bool bCheck)
{
    m_rowValue[Watermark]->setText(bCheck ? m_on : m_off);
    if (bCheck) {
        emit Signal_CheckWatermarkRecScreen(true);
        return;
    }
    if (ConfirmWatermarkOff())
        emit Signal_CheckWatermarkRecScreen(false);
    else
        SetCheckWatermarkRecScreen(true);
}

void Note_ContentsSetWidget::OptCheckPreviewRecScreen(bool bCheck)
{
    m_rowValue[Preview]->setText(bCheck ? m_on : m_off);
    emit Signal_CheckPreviewRecScreen(bCheck);
}

void Note_ContentsSetWidget::OptCheckCursorHighlight(bool bCheck)
{
    m_rowValue[CursorHighlight]->setText(bCheck ? m_on : m_off);
    emit Signal_CheckCursoHighlight(bCheck);
}

// Passing nullptr matches none of the buttons and so clears all three marks.
void Note_ContentsSetWidget::MarkNavigation(QPushButton* checked)
{
    for (QPushButton* b : {m_camera, m_mic, m_screen})
        b->setChecked(b == checked);
}

void Note_ContentsSetWidget::BtnCamera()
{
    MarkNavigation(m_camera);
    emit Signal_RecCameraSetWidget();
}

void Note_ContentsSetWidget::BtnMic()
{
    MarkNavigation(m_mic);
    emit Signal_RecMicSetWidget();
}

void Note_ContentsSetWidget::BtnScreen()
{
    MarkNavigation(m_screen);
    emit Signal_RecScreenSetWidget();
}

void Note_ContentsSetWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_ContentsSetWidget::hideEvent(QHideEvent* event)
{
    // A hide event may arrive before InitWidget has made the buttons. Clearing the marks here
    // means no button is still checked when the page is shown again.
    if (m_camera)
        MarkNavigation(nullptr);
    RecordPanelBase::hideEvent(event);
}

void Note_ContentsSetWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Label geometry is relative to the contents widget, so the position has to be translated into
    // its coordinates before the hit test.
    const QPoint p = ContentsPos(event->pos());
    auto hit = [&p](QWidget* w) { return w && !w->isHidden() && w->geometry().contains(p); };
    // With u(n) taken as n, a press at (40, 50) misses the FileName title, which ends at 40, but
    // lies in its value label, which spans 40 to 64, so the FileName switch is clicked.
    for (int row : {FileName, Watermark})
        if (hit(m_rowTitle[row]) || hit(m_rowValue[row]))
            m_sw[row]->click();
    const QPair<QLabel*, QPushButton*> nav[] = {
        {m_cameraData, m_camera}, {m_micData, m_mic}, {m_screenData, m_screen}};
    // Uses click() so that the press takes the same path as the button: mark first, then signal.
    for (const auto& n : nav)
        if (hit(n.first))
            n.second->click();
}
