/*
 * Collects the contents file, title and description of an upload, sends them out in one signal,
 * and afterwards offers the player address and the share pages. The value labels themselves store
 * title and description: a label that still shows its hint counts as not entered, and Submit is
 * switched on or off from that. Submitting locks Submit and the share row until SetShareUrl brings
 * the server's keys, from which the player and share addresses are built. InitWidget must run
 * first, because it loads the hints that the checks compare with.
 */
#include "online/upload/Note_ContentsUploadInfoWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "mainwindow/buttons/ButtonData.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>

namespace
{

// %1 and %2 take the two share keys: with the keys ab and 12 this becomes
// /front_end/player/?ist=ab!12. The share button paths follow the same pattern.
const char kPlayerPath[] = "/front_end/player/?ist=%1!%2";

} // namespace

Note_ContentsUploadInfoWidget::Note_ContentsUploadInfoWidget(QWidget* parent)
    : UploadPanelFrame(parent, QSize(320, 660))
{
    Btn_ContentsSelect = makeRow("Btn_ContentsSelect");
    label_Contents = makeValue("label_Contents");
    Btn_LectureSelect = makeRow("Btn_LectureSelect");
    label_Lecture = makeValue("label_Lecture");
    Btn_TitleSelect = makeRow("Btn_TitleSelect");
    label_TitleData = makeValue("label_TitleData");
    Btn_DescriptSelect = makeRow("Btn_DescriptSelect");
    label_DescriptData = makeValue("label_DescriptData");
    label_DescriptData->setWordWrap(true);
    label_DescriptData->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Btn_Submit = makeRow("Btn_Submit");
    label_Share = makeLabel("label_Share");
    lineEdit_URL = new QLineEdit(scrollAreaWidgetContents);
    lineEdit_URL->setObjectName(QStringLiteral("lineEdit_URL"));
    lineEdit_URL->setReadOnly(true);
    Btn_Kakaotalk = makeRow("Btn_Kakaotalk");
    Btn_NaverLine = makeRow("Btn_NaverLine");
    Btn_Facebook = makeRow("Btn_Facebook");
    Btn_Twitter = makeRow("Btn_Twitter");
    listWidget_Category = new QListWidget(this);
    listWidget_Category->setObjectName(QStringLiteral("listWidget_Category"));
    label_backColor_2 = new QLabel(this);
    label_backColor_2->setObjectName(QStringLiteral("label_backColor_2"));
    progress_step = new QProgressBar(this);
    progress_step->setObjectName(QStringLiteral("progress_step"));
    for (const char* name : {"label_LectureNext", "label_ContentsNext", "label_Title", "label_Descript",
                             "label_Guide", "label_TitleUnderline", "label_URL"})
        m_hiddenParts.append(makeLabel(name));
}

// Call it once per panel: it makes the signal connections, and a second call would add them again,
// so that one click ran its slot twice.
void Note_ContentsUploadInfoWidget::InitWidget(double ratio, const QVector<QString>& uploadTexts,
                                               const QString& fontFamily, int fontSize)
{
    // The category row is laid out but takes no input; its click slot is empty, and the submit
    // check does not ask for a category.
    Btn_LectureSelect->setEnabled(false);
    label_Lecture->setEnabled(false);
    initFrame(ratio, fontFamily, fontSize);
    label_backColor_2->hide();
    const double r = ratio;
    const int w = width();
    const int rowH = px(40);
    const int rowW = contentsWidth();
    const int valueH = px(18);
    Btn_ContentsSelect->setGeometry(0, 0, rowW, rowH);
    label_Contents->setGeometry(px(30), px(40), w, valueH);
    // Each block is a 40 high row, an 18 high value and a gap of 30, so at ratio 1 the rows start
    // at 0, 88, 176 and 264, and Submit at 352. The parts are added as doubles and cut to int
    // once: at ratio 1.33 that gives 117, while cutting each part would give 53 + 39 + 23 = 115.
    Btn_LectureSelect->setGeometry(0, int(40 * r + 30 * r + 18 * r), rowW, rowH);
    label_Lecture->setGeometry(px(30), int(80 * r + 30 * r + 18 * r), w, valueH);
    Btn_TitleSelect->setGeometry(0, int(60 * r + 80 * r + 36 * r), rowW, rowH);
    label_TitleData->setGeometry(px(30), int(60 * r + 120 * r + 36 * r), w, valueH);
    Btn_DescriptSelect->setGeometry(0, int(90 * r + 120 * r + 54 * r), rowW, rowH);
    label_DescriptData->setGeometry(px(30), int(90 * r + 160 * r + 54 * r), w, valueH);
    Btn_Submit->setGeometry(px(14), int(120 * r + 160 * r + 72 * r), int(w - 28 * r), px(46));
    // Gives the last pixel row inside the widget, as QRect::bottom() does. At ratio 1 Submit ends
    // at 352 + 46 - 1 = 397, so the share label starts at 427, the address at 446 and the buttons
    // at 492. Each widget must be placed before the one below it reads its position.
    const auto bottom = [](const QWidget* wd) { return wd->y() + wd->height() - 1; };
    label_Share->setGeometry(0, int(bottom(Btn_Submit) + 30 * r), w, valueH);
    lineEdit_URL->setGeometry(px(14), int(bottom(label_Share) + 2 * r), int(w - 28 * r), px(40));
    QPushButton* shares[] = {Btn_Kakaotalk, Btn_NaverLine, Btn_Facebook, Btn_Twitter};
    // The left edges are 55 apart, 40 for the button and 15 for the gap: 14, 69, 124 and 179 at
    // ratio 1.
    for (int k = 0; k < 4; ++k)
        shares[k]->setGeometry(int(k * 40 * r + 14 * r + k * 15 * r),
                               int(bottom(lineEdit_URL) + 2 * r + 5 * r), px(40), px(40));
    layOutFrame();

    const QString rowStyle = iUtil::GetSubMenuBtnStyle(m_nSmallFontSize, fontFamily, 18 * r);
    for (QPushButton* b : {Btn_ContentsSelect, Btn_LectureSelect, Btn_TitleSelect, Btn_DescriptSelect})
        b->setStyleSheet(rowStyle);
    const QString valueStyle = iUtil::GetGrayLabelStyle(m_nSmallFontSize, fontFamily);
    for (QLabel* l : {label_Contents, label_Lecture, label_TitleData, label_DescriptData})
        l->setStyleSheet(valueStyle);
    label_Share->setStyleSheet(iUtil::GetLabelStyle(m_nSmallFontSize, fontFamily, 18 * r - 2));
    Btn_Submit->setStyleSheet(iUtil::GetOutlineBtnStyle(m_nSmallFontSize, fontFamily));
    lineEdit_URL->setStyleSheet(
        QStringLiteral("QLineEdit {font: %1pt \"%2\";color:rgba(185,185,185,255);border-style: solid;"
                       "border-width: 2px;border-color: rgba(168,168,168,255);"
                       "background-color:rgba(255,255,255,255); }")
            .arg(m_nSmallFontSize)
            .arg(fontFamily));

    // These widgets exist but stay out of sight: nothing in this class shows them again.
    Btn_MenuClose->hide();
    for (QWidget* h : m_hiddenParts)
        h->hide();
    listWidget_Category->hide();
    progress_step->hide();

    const std::pair<QPushButton*, void (Note_ContentsUploadInfoWidget::*)()> wiring[] = {
        {Btn_ContentsSelect, &Note_ContentsUploadInfoWidget::BtnContentsSelect},
        {Btn_LectureSelect, &Note_ContentsUploadInfoWidget::BtnLectureSelect},
        {Btn_TitleSelect, &Note_ContentsUploadInfoWidget::BtnTitleSelect},
        {Btn_DescriptSelect, &Note_ContentsUploadInfoWidget::BtnDescriptSelect},
        {Btn_Submit, &Note_ContentsUploadInfoWidget::BtnSubmit},
        {Btn_MenuClose, &Note_ContentsUploadInfoWidget::BtnMenuClose},
        {Btn_Kakaotalk, &Note_ContentsUploadInfoWidget::BtnKakaotalk},
        {Btn_NaverLine, &Note_ContentsUploadInfoWidget::BtnNaverLine},
        {Btn_Facebook, &Note_ContentsUploadInfoWidget::BtnFacebook},
        {Btn_Twitter, &Note_ContentsUploadInfoWidget::BtnTwitter}};
    for (const auto& c : wiring)
        connect(c.first, &QPushButton::clicked, this, c.second);
    connect(listWidget_Category, &QListWidget::itemPressed, this,
            &Note_ContentsUploadInfoWidget::SelectLecture);

    // The texts are looked up by key in a local table filled with the caller's list; the panel
    // keeps only the captions and hints it needs later.
    LanguageTexts texts;
    texts.list(LangGroup::Upload) = uploadTexts;
    const auto t = [&texts](int key) { return texts.text(LangGroup::Upload, key); };
    label_Menu->setText(t(2206));
    Btn_ContentsSelect->setText(t(2207));
    Btn_LectureSelect->setText(t(2208));
    Btn_TitleSelect->setText(t(2209));
    Btn_DescriptSelect->setText(t(2210));
    Btn_Submit->setText(t(2211));
    label_Share->setText(t(2220) + QStringLiteral(" URL"));
    m_strTitleCaption = t(2209);
    m_strDescriptCaption = t(2210);
    // A required field's hint is its caption with this suffix and no space between: caption A and
    // suffix B give A(B). The description is optional, so its hint is the bare caption.
    const QString required = QLatin1Char('(') + t(2219) + QLatin1Char(')');
    m_strContentsGuide = t(2207) + required;
    m_strCategoryGuide = t(2208) + required;
    m_strTitleGuide = t(2209) + required;
    m_strDescriptGuide = t(2210);

    label_Contents->setText(m_strContentsGuide);
    label_Lecture->clear();
    label_TitleData->setText(m_strTitleGuide);
    label_DescriptData->setText(m_strDescriptGuide);

    // The panel watches its own events; this class has no eventFilter of its own, so the inherited
    // one handles them.
    installEventFilter(this);
    Btn_Submit->setEnabled(false);
    lineEdit_URL->clear();
    SetShareEnable(false);
    SetButtonDatas();
}

// Builds one style sheet per share button from a small local table, matched by name. It has to run
// after the geometry is set, since it gives all the buttons the current size of Btn_Kakaotalk.
void Note_ContentsUploadInfoWidget::SetButtonDatas()
{
    ButtonTable table;
    for (const char* key : {"Kakaotalk", "Line", "Facebook", "Twitter"}) {
        const QString k = QLatin1String(key);
        table.append({k, QStringLiteral("Share"), k + QLatin1Char('1'), k + QLatin1Char('2'),
                      k + QLatin1Char('3'), QString(), QString(), k + QLatin1Char('4')});
    }
    const QSize size = Btn_Kakaotalk->size();
    // The second entry is the table key, not the object name: Btn_NaverLine goes by "Line". A key
    // without a row in the table would leave its button with an empty style sheet.
    const std::pair<QPushButton*, const char*> buttons[] = {{Btn_Kakaotalk, "Kakaotalk"},
                                                            {Btn_NaverLine, "Line"},
                                                            {Btn_Facebook, "Facebook"},
                                                            {Btn_Twitter, "Twitter"}};
    for (const auto& b : buttons) {
        QString sheet;
        QString toolTip;
        for (const ButtonData& row : table) {
            if (row.name != QLatin1String(b.second))
                continue;
            const auto rule = [&row](const char* state, const QString& image) {
                return QStringLiteral("QPushButton%1 {border-image: url(:/%2/%3);}")
                    .arg(QLatin1String(state), row.folder, image);
            };
            // The order matters: when several of these rules match, the later one wins. A pressed
            // button is also hovered, so :pressed has to follow :hover for its image to show.
            sheet = rule("", row.imageNormal) + rule(":hover", row.imageHover) +
                    rule(":pressed", row.imagePressed) + rule(":disabled", row.extra) +
                    rule(":checked", row.imagePressed);
            toolTip = row.toolTip;
        }
        b.first->resize(size);
        b.first->setStyleSheet(sheet);
        if (!toolTip.isEmpty())
            b.first->setToolTip(toolTip);
        b.first->setCursor(Qt::ArrowCursor);
        b.first->setText(QString());
    }
}

void Note_ContentsUploadInfoWidget::SetShareEnable(bool enable)
{
    for (QWidget* w : std::initializer_list<QWidget*>{label_Share, lineEdit_URL, Btn_Kakaotalk, Btn_NaverLine,
                                                      Btn_Facebook, Btn_Twitter})
        w->setEnabled(enable);
}

// Compares the labels with their hints, so a title typed exactly like the hint also counts as
// missing. The description is not checked. Run it after every change to the contents or title
// label; the labels do not trigger it themselves.
void Note_ContentsUploadInfoWidget::OptSubmitEnableCheck()
{
    const QString title = label_TitleData->text();
    Btn_Submit->setEnabled(label_Contents->text() != m_strContentsGuide && title != m_strTitleGuide &&
                           !title.isEmpty());
}

void Note_ContentsUploadInfoWidget::BtnContentsSelect()
{
    emit Signal_IStreamFileSelect();
}

void Note_ContentsUploadInfoWidget::BtnLectureSelect() {}

void Note_ContentsUploadInfoWidget::BtnTitleSelect()
{
    // The label goes along as the place for the answer. This class writes nothing but the hint
    // into it, so the receiver has to put the entered text there and then have
    // OptSubmitEnableCheck run.
    emit Signal_InputWidget(m_strTitleCaption, label_TitleData, geometry(), 1);
}

void Note_ContentsUploadInfoWidget::BtnDescriptSelect()
{
    emit Signal_InputWidget(m_strDescriptCaption, label_DescriptData, geometry(), 1);
}

// Lets a click on a value text act like a click on the row button above it; a QLabel does not
// handle the press, so it arrives here.
void Note_ContentsUploadInfoWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        // While the category list is open, a press outside only closes it and does not also reach
        // the row underneath. The list is a direct child of the panel, so its geometry compares
        // with the event position unconverted.
        if (listWidget_Category->isVisible()) {
            if (!listWidget_Category->geometry().contains(event->pos())) {
                listWidget_Category->hide();
                label_backColor_2->hide();
                setFocus();
            }
        } else {
            // The value labels are compared in the coordinates of the scrolled contents, so the
            // panel position has to be converted first.
            const QPoint at = toContents(event->pos());
            if (label_Contents->geometry().contains(at))
                BtnContentsSelect();
            else if (label_Lecture->geometry().contains(at))
                ; // the category row takes no input
            else if (label_TitleData->geometry().contains(at))
                BtnTitleSelect();
            else if (label_DescriptData->geometry().contains(at))
                BtnDescriptSelect();
        }
    }
    QWidget::mousePressEvent(event);
}

void Note_ContentsUploadInfoWidget::SetContentsFile(const QString& path)
{
    qDebug() << "Note_ContentsUploadInfoWidget::SetContentsFile |" << path;
    m_strContentsFile = path;
    // Keeps what follows the last slash: /a/b/c.x gives c.x. Without a slash lastIndexOf returns
    // -1, so mid starts at 0 and the whole text is the name.
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (name != m_strContentsGuide)
        label_Contents->setText(name);
    OptSubmitEnableCheck();
}

void Note_ContentsUploadInfoWidget::BtnSubmit()
{
    const QString title = label_TitleData->text();
    if (title.isEmpty())
        return;
    // Switched off before the signal goes out, so a second click cannot send the same upload
    // again. It comes back with the next OptSubmitEnableCheck, which SetShareUrl and
    // SetContentsFile both run.
    Btn_Submit->setEnabled(false);
    lineEdit_URL->clear();
    SetShareEnable(false);
    // A description never entered goes as an empty text, not as its hint.
    const QString description =
        label_DescriptData->text() == m_strDescriptGuide ? QString() : label_DescriptData->text();
    // The second argument is the category, which goes out empty whatever SelectLecture or
    // OptSetUploadCategory has stored.
    emit Signal_IStreamUpload(m_strContentsFile, QString(), title, description);
}

QUrl Note_ContentsUploadInfoWidget::shareAddress(const QString& pathTemplate) const
{
    // The keys come from the server: encoded, so they cannot change the page.
    const QString key1 = QString::fromLatin1(QUrl::toPercentEncoding(m_strShareKey1));
    const QString key2 = QString::fromLatin1(QUrl::toPercentEncoding(m_strShareKey2));
    // Both keys must go in with one arg call. An encoded key may contain a sequence such as %20,
    // and a second, chained arg call would take that for a place marker.
    const QString pathAndQuery = pathTemplate.arg(key1, key2);
    // The maker gets just the path and query and returns the full address. Without one, the fixed
    // host below is used, and StrictMode makes a malformed address an invalid QUrl instead of
    // repairing it.
    if (m_shareUrl)
        return m_shareUrl(pathAndQuery);
    return QUrl(QStringLiteral("https://share.vistrel.example") + pathAndQuery, QUrl::StrictMode);
}

void Note_ContentsUploadInfoWidget::SetShareUrl(const QString& text)
{
    // Empty parts count as fields: a//x still has three and is accepted with an empty second key,
    // while a/b is ignored. The third field is not used.
    const QStringList fields = text.split(QLatin1Char('/'), Qt::KeepEmptyParts);
    if (fields.size() != 3)
        return;
    SetShareEnable(true);
    OptSubmitEnableCheck();
    // The keys have to be stored before shareAddress is called, because it reads them from the
    // members.
    m_strShareKey1 = fields.at(0);
    m_strShareKey2 = fields.at(1);
    m_strPlayerUrl = shareAddress(QLatin1String(kPlayerPath)).toString();
    lineEdit_URL->setText(m_strPlayerUrl);
}

// The keys are empty until SetShareUrl has run; the share buttons are disabled up to then.
void Note_ContentsUploadInfoWidget::openShare(const char* pathTemplate)
{
    QDesktopServices::openUrl(shareAddress(QLatin1String(pathTemplate)));
}

void Note_ContentsUploadInfoWidget::BtnKakaotalk()
{
    openShare("/front_end/api/kakao_send.php?ist=%1!%2");
}

void Note_ContentsUploadInfoWidget::BtnNaverLine()
{
    openShare("/front_end/api/line_send.php?ist=%1!%2");
}

void Note_ContentsUploadInfoWidget::BtnFacebook()
{
    openShare("/front_end/api/facebook_send.php?ist=%1!%2");
}

void Note_ContentsUploadInfoWidget::BtnTwitter()
{
    openShare("/front_end/api/twitter_send.php?ist=%1!%2");
}

// Puts the visible state back to where InitWidget left it. m_strContentsFile and the share keys
// keep their values; it is the hint in label_Contents that marks the file as not chosen.
void Note_ContentsUploadInfoWidget::ResetUploadInfo()
{
    label_Contents->setText(m_strContentsGuide);
    label_Lecture->clear();
    label_TitleData->setText(m_strTitleGuide);
    label_DescriptData->setText(m_strDescriptGuide);
    Btn_Submit->setEnabled(false);
    lineEdit_URL->clear();
    SetShareEnable(false);
}

void Note_ContentsUploadInfoWidget::SelectLecture(QListWidgetItem* item)
{
    // A null item or the hint entry leaves the shown category as it was; the list closes either
    // way.
    if (item && item->text() != m_strCategoryGuide)
        label_Lecture->setText(item->text());
    listWidget_Category->hide();
    label_backColor_2->hide();
    OptSubmitEnableCheck();
}

void Note_ContentsUploadInfoWidget::BtnMenuClose()
{
    emit Signal_Menu();
}

void Note_ContentsUploadInfoWidget::OptSetUploadCategory(QString str)
{
    qDebug() << "call Note_ContentsUploadInfoWidget::OptSetUploadCategory() | str : " << str;
    m_strCategory = str;
}
