/*
 * Shows the server and port of the content service and asks for new values through
 * Signal_InputWidget. The two value labels are the only place the values are kept: the setters
 * write them, the getters read them back, and an input request passes the label itself along. Row
 * buttons and clicks on the value texts lead to the same two slots.
 */
#include "online/upload/Note_ContentsUploadSetWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

Note_ContentsUploadSetWidget::Note_ContentsUploadSetWidget(QWidget* parent)
    : UploadPanelFrame(parent, QSize(320, 600))
{
    Btn_Server = makeRow("Btn_Server");
    label_ServerData = makeValue("label_ServerData");
    Btn_Port = makeRow("Btn_Port");
    label_PortData = makeValue("label_PortData");
    label_Server = makeLabel("label_Server");
    label_Port = makeLabel("label_Port");
}

void Note_ContentsUploadSetWidget::InitWidget(double ratio, const QVector<QString>& configTexts,
                                              const QString& fontFamily, int fontSize)
{
    initFrame(ratio, fontFamily, fontSize);
    const int w = width();
    const QString rowStyle = iUtil::GetSubMenuBtnStyle(m_nSmallFontSize, fontFamily, 18 * ratio);
    const QString valueStyle = iUtil::GetGrayLabelStyle(m_nSmallFontSize, fontFamily);
    Btn_Server->setGeometry(0, 0, w, px(40));
    label_ServerData->setGeometry(px(30), px(40), w, px(20));
    // A block is a 40 high row, a 20 high value and a gap of 30, so at ratio 1 the port row starts
    // at 90 and its value at 130.
    Btn_Port->setGeometry(0, int(40 * ratio + 30 * ratio + 20 * ratio), w, px(40));
    label_PortData->setGeometry(px(30), int(80 * ratio + 30 * ratio + 20 * ratio), w, px(20));
    for (QPushButton* b : {Btn_Server, Btn_Port})
        b->setStyleSheet(rowStyle);
    for (QLabel* l : {label_ServerData, label_PortData})
        l->setStyleSheet(valueStyle);
    layOutFrame();

    LanguageTexts texts;
    texts.list(LangGroup::Config) = configTexts;
    label_Menu->setText(texts.text(LangGroup::Config, 376));
    m_strServerTitle = texts.text(LangGroup::Config, 402);
    m_strPortTitle = texts.text(LangGroup::Config, 378);
    Btn_Server->setText(m_strServerTitle);
    Btn_Port->setText(m_strPortTitle);
    // The image size follows the ratio: at 1.5 both sides become 18. The 'g' format writes no
    // trailing zeros.
    const QString image = QStringLiteral("<img src=:/MainMenu/Input width=%1 height=%2>")
                              .arg(12 * ratio, 0, 'g')
                              .arg(12 * ratio, 0, 'g');
    label_Server->setText(m_strServerTitle + QLatin1Char(' ') + image);
    label_Port->setText(m_strPortTitle + QLatin1Char(' ') + image);
    label_Server->hide();
    label_Port->hide();

    // InitWidget should run once, since another call would connect these again and each click
    // would then ask twice.
    connect(Btn_MenuClose, &QPushButton::clicked, this, &Note_ContentsUploadSetWidget::BtnMenuClose);
    connect(Btn_Server, &QPushButton::clicked, this, &Note_ContentsUploadSetWidget::BtnServerSelect);
    connect(Btn_Port, &QPushButton::clicked, this, &Note_ContentsUploadSetWidget::BtnPortSelect);
    installEventFilter(this);
}

void Note_ContentsUploadSetWidget::SetServer(const QString& server)
{
    label_ServerData->setText(server);
}

// The port is kept as plain text and is not checked for being a number; GetPort returns it exactly
// as shown.
void Note_ContentsUploadSetWidget::SetPort(const QString& port)
{
    label_PortData->setText(port);
}

QString Note_ContentsUploadSetWidget::GetServer() const
{
    return label_ServerData->text();
}

QString Note_ContentsUploadSetWidget::GetPort() const
{
    return label_PortData->text();
}

void Note_ContentsUploadSetWidget::BtnServerSelect()
{
    // geometry() is the panel's place within its parent, so the receiver has to read the rectangle
    // in the parent's coordinates.
    emit Signal_InputWidget(m_strServerTitle, label_ServerData, geometry());
}

void Note_ContentsUploadSetWidget::BtnPortSelect()
{
    emit Signal_InputWidget(m_strPortTitle, label_PortData, geometry());
}

void Note_ContentsUploadSetWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_ContentsUploadSetWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // The value labels sit in the panel's contents area, so the click position is converted
        // before it is compared with them.
        const QPoint at = toContents(event->pos());
        if (label_ServerData->geometry().contains(at))
            BtnServerSelect();
        else if (label_PortData->geometry().contains(at))
            BtnPortSelect();
    }
    QWidget::mousePressEvent(event);
}
