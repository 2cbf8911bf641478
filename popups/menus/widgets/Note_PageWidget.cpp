#include "popups/menus/widgets/Note_PageWidget.h"
#include "ui_Note_PageWidget.h"

#include "panels/controls/TextFit.h"
#include "popups/PopupScale.h"
#include "popups/menus/widgets/MenuResources.h"

#include <QDebug>
#include <QEvent>
#include <QScroller>

namespace
{
struct PageKind {
    const char* kind;
    int label; // entry of the "Note List" texts
};
// Left to right.
const PageKind kKinds[] = {{"WhiteBoard", 2},  {"BlackBoard", 3},  {"ChalkBoard", 9}, {"MusicNote", 4},
                           {"EnglishNote", 5}, {"ManuScriptH", 6}, {"GraphNote", 7},  {"JNote", 10}};
constexpr int kKindCount = int(sizeof(kKinds) / sizeof(kKinds[0]));
} // namespace

Note_PageWidget::Note_PageWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_PageWidget)
{
    initPopupMenuResources();
    ui->setupUi(this);
}

Note_PageWidget::~Note_PageWidget()
{
    delete ui;
}

QPushButton* Note_PageWidget::button(int position) const
{
    QPushButton* const buttons[kKindCount] = {ui->Btn_White, ui->Btn_Black,   ui->Btn_Chalk,
                                              ui->Btn_Music, ui->Btn_English, ui->Btn_Manuscript,
                                              ui->Btn_Graph, ui->Btn_JNote};
    return buttons[position];
}

void Note_PageWidget::InitWidget(double ratio, const QVector<QString>& noteTexts)
{
    const double r = ratio;
    const double c = 10 * r;
    m_ratio = r;
    m_dGap = 2 * r;
    setGeometry(0, 0, int(891 * r), int(109 * r));
    m_nDesignWidth = width();
    for (int i = 0; i < kKindCount; ++i)
        button(i)->setGeometry(int(c * (i + 1) + 100 * r * i), int(c), int(100 * r), int(90 * r));
    ui->label_Bar->setGeometry(0, 0, width(), height());
    ui->Scroll_Area->setGeometry(0, 0, width(), height());
    ui->scrollAreaWidgetContents->setGeometry(0, 0, int(ui->Btn_Graph->x() + ui->Btn_Graph->width() + c),
                                              int(height() - m_dGap));
    ui->Scroll_Area->setMinimumHeight(height());
    // The row fills the popup exactly: a frame would take the two pixels that
    // make both scroll bars appear. It scrolls sideways only when the popup
    // is narrower than the row.
    ui->Scroll_Area->setFrameShape(QFrame::NoFrame);
    ui->Scroll_Area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    ui->Scroll_Area->setStyleSheet(QStringLiteral("QScrollArea {background: transparent;}"));
    ui->scrollAreaWidgetContents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Older, r));

    connect(ui->Btn_White, &QPushButton::clicked, this, &Note_PageWidget::OptWhite);
    connect(ui->Btn_Black, &QPushButton::clicked, this, &Note_PageWidget::OptBlack);
    connect(ui->Btn_Chalk, &QPushButton::clicked, this, &Note_PageWidget::OptChalk);
    connect(ui->Btn_Music, &QPushButton::clicked, this, &Note_PageWidget::OptMusic);
    connect(ui->Btn_English, &QPushButton::clicked, this, &Note_PageWidget::OptEnglish);
    connect(ui->Btn_Manuscript, &QPushButton::clicked, this, &Note_PageWidget::OptManuscript);
    connect(ui->Btn_Graph, &QPushButton::clicked, this, &Note_PageWidget::OptGraph);
    connect(ui->Btn_JNote, &QPushButton::clicked, this, &Note_PageWidget::OptJNote);
    for (int i = 0; i < kKindCount; ++i)
        button(i)->setText(noteTexts.value(kKinds[i].label));
    installEventFilter(this);
    qDebug() << "addPageWidget" << width() << height();
}

void Note_PageWidget::fitContent()
{
    if (m_dGap < 2.0)
        m_dGap = 2.0;
    ui->scrollAreaWidgetContents->setGeometry(
        0, 0, int(ui->Btn_JNote->x() + ui->Btn_JNote->width() + 10 * m_ratio), int(height() - m_dGap));
    ui->Scroll_Area->setGeometry(0, 0, width(), height());
    ui->Scroll_Area->setMinimumHeight(int(height() + m_dGap));
    ui->label_Bar->setGeometry(0, 0, width(), height());
}

bool Note_PageWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this && event->type() == QEvent::Resize)
        fitContent();
    return QWidget::eventFilter(watched, event);
}

void Note_PageWidget::SetButtonDatas()
{
    m_table = PopupButtonTable(PopupButtonTable::Older);
    for (const PageKind& k : kKinds) {
        const QString kind = QString::fromLatin1(k.kind);
        InsertBtnImageInfo(kind, QStringLiteral("Note"), kind, QString());
    }
    m_nBtnWidth = ui->Btn_White->width();
    m_nBtnHeight = ui->Btn_White->height();
    for (int i = 0; i < kKindCount; ++i) {
        SetBtnStyle(button(i), m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(kKinds[i].kind));
        wrapLabel(button(i));
    }
}

// A kind's name wider than its tile goes on as many lines as it needs,
// broken between words, instead of being cut.
void Note_PageWidget::wrapLabel(QPushButton* tile)
{
    const QString text = tile->text().simplified();
    const QFontMetrics fm = tile->fontMetrics();
    const int room = textfit::textRoom(tile);
    if (text.isEmpty() || fm.horizontalAdvance(text) <= room)
        return;
    QStringList lines;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (!lines.isEmpty() && fm.horizontalAdvance(lines.last() + QLatin1Char(' ') + word) <= room)
            lines.last() += QLatin1Char(' ') + word;
        else
            lines << word;
    }
    tile->setText(lines.join(QLatin1Char('\n')));
}

void Note_PageWidget::OptScroller(bool mouse)
{
    QScroller::grabGesture(ui->Scroll_Area,
                           mouse ? QScroller::LeftMouseButtonGesture : QScroller::TouchGesture);
}

void Note_PageWidget::InsertBtnImageInfo(const QString& key, const QString& folder, const QString& image,
                                         const QString& toolTip, const QString& extra)
{
    m_table.InsertBtnImageInfo(key, folder, image, toolTip, extra);
}

QString Note_PageWidget::GetBtnStyleSheet(const QString& key, QString& toolTip) const
{
    const ButtonData* row = m_table.find(key);
    if (!row)
        return QString();
    toolTip = row->toolTip;
    const auto rule = [row](const char* head, const QString& image) {
        return QStringLiteral("%1border-image: url(:/%2/%3);}").arg(QLatin1String(head), row->folder, image);
    };
    return rule("QPushButton { font: 75 bold 9pt Gulim; text-align:center bottom;padding-bottom:10;color: "
                "black; ",
                row->imageNormal) +
           rule("QPushButton:hover { font: 75 bold 9pt Gulim; text-align:center "
                "bottom;padding-bottom:10;color: "
                "white; ",
                row->imageHover) +
           rule("QPushButton:pressed { font: 75 bold 9pt Gulim; text-align:center bottom;padding-bottom:10;",
                row->imagePressed) +
           rule("QPushButton:checked { font: 75 bold 9pt Gulim; ", row->imagePressed);
}

void Note_PageWidget::SetBtnStyle(QAbstractButton* target, int width, int height, const QString& key)
{
    if (!target)
        return;
    QString toolTip;
    const QString sheet = GetBtnStyleSheet(key, toolTip);
    target->resize(width, height);
    target->setStyleSheet(sheet);
    if (!toolTip.isEmpty())
        target->setToolTip(toolTip);
    target->setCursor(Qt::ArrowCursor);
}

void Note_PageWidget::OptWhite()
{
    emit Signal_setPage(QStringLiteral("WhiteBoard"));
}

void Note_PageWidget::OptBlack()
{
    emit Signal_setPage(QStringLiteral("BlackBoard"));
}

void Note_PageWidget::OptChalk()
{
    emit Signal_setPage(QStringLiteral("ChalkBoard"));
}

void Note_PageWidget::OptMusic()
{
    emit Signal_setPage(QStringLiteral("MusicNote"));
}

void Note_PageWidget::OptEnglish()
{
    emit Signal_setPage(QStringLiteral("EnglishNote"));
}

void Note_PageWidget::OptManuscript()
{
    emit Signal_setPage(QStringLiteral("ManuScriptH"));
}

void Note_PageWidget::OptGraph()
{
    emit Signal_setPage(QStringLiteral("GraphNote"));
}

void Note_PageWidget::OptJNote()
{
    emit Signal_setPage(QStringLiteral("JNote"));
}
