#include "toolbar/multiwrite/Note_MultiWriteBtnsWidgetNew.h"
#include "ui_Note_MultiWriteBtnsWidgetNew.h"

#include "core/language/LanguageTexts.h"
#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "popups/PenColorTable.h"
#include "popups/PopupScale.h"

#include <QDebug>
#include <QEvent>
#include <QIcon>

// The pictures live in the tool bars' static library, which registers them by hand.
static void initMultiWriteResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(toolbar);
        return true;
    }();
    Q_UNUSED(done)
}

namespace
{

const char* const kPenKeys[3] = {"FreePenChk", "BrushPenChk", "TransPenChk"};
const char* const kEraseKeys[2] = {"AreaEraserChk", "FreeEraserChk"};
// Figure types 1..13.
const char* const kFigureKeys[13] = {
    "FigureLineExt",     "FigureEArrowExt",       "FigureBArrowExt",        "FigureRectExt",
    "FigureFillRectExt", "FigureEllipseExt",      "FigureFillEllipseExt",   "FigureDotLineExt",
    "FigureTriangleExt", "FigureFillTriangleExt", "FigureRightTriangleExt", "FigureFillRightTriangleExt",
    "FigureSmartExt"};

// Rows of the picture table with the "Hint" key of each tooltip, in table order.
struct Row {
    const char* folder;
    const char* key;
    int hint;
};
const Row kRows[] = {
    {"Pen", "FreePenChk", 923},
    {"Pen", "BrushPenChk", 959},
    {"Pen", "TransPenChk", 986},
    {"Eraser", "AreaEraserChk", 933},
    {"Eraser", "FreeEraserChk", 978},
    {"Figure", "FigureLineExt", 924},
    {"Figure", "FigureDotLineExt", 1018},
    {"Figure", "FigureRectExt", 925},
    {"Figure", "FigureFillRectExt", 926},
    {"Figure", "FigureEllipseExt", 927},
    {"Figure", "FigureFillEllipseExt", 928},
    {"Figure", "FigureBArrowExt", 929},
    {"Figure", "FigureEArrowExt", 930},
    {"Figure", "FigureTriangleExt", 1025},
    {"Figure", "FigureFillTriangleExt", 1026},
    {"Figure", "FigureRightTriangleExt", 1027},
    {"Figure", "FigureFillRightTriangleExt", 1028},
    {"Figure", "FigureSmartExt", 1024},
};

} // namespace

QString Note_MultiWriteBtnsWidgetNew::penKey(int type)
{
    return type >= 1 && type <= 3 ? QString::fromLatin1(kPenKeys[type - 1]) : QString();
}

QString Note_MultiWriteBtnsWidgetNew::eraseKey(int type)
{
    return type >= 1 && type <= 2 ? QString::fromLatin1(kEraseKeys[type - 1]) : QString();
}

QString Note_MultiWriteBtnsWidgetNew::figureKey(int type)
{
    return type >= 1 && type <= 13 ? QString::fromLatin1(kFigureKeys[type - 1]) : QString();
}

Note_MultiWriteBtnsWidgetNew::Note_MultiWriteBtnsWidgetNew(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_MultiWriteBtnsWidgetNew)
{
    initMultiWriteResources();
    ui->setupUi(this);
    for (QPushButton* b :
         {ui->Btn_Pen, ui->Btn_Col1, ui->Btn_Col2, ui->Btn_Col3, ui->Btn_Erase, ui->Btn_Figure}) {
        b->setAttribute(Qt::WA_Hover);
        b->installEventFilter(this);
    }
}

Note_MultiWriteBtnsWidgetNew::~Note_MultiWriteBtnsWidgetNew()
{
    delete ui;
}

void Note_MultiWriteBtnsWidgetNew::InitWidget(double ratio, int InstanceNum)
{
    m_ratio = ratio;
    m_nInstanceNum = InstanceNum;
    m_nBtnWidth = int(40 * ratio);
    m_nBtnHeight = int(40 * ratio);
    resize(PopupScale::px(260, ratio), PopupScale::px(50, ratio));
    const struct {
        QWidget* w;
        QRect design;
    } children[] = {{ui->label_Bar, {0, 0, 260, 50}},   {ui->Btn_Pen, {5, 5, 40, 40}},
                    {ui->Btn_Erase, {45, 5, 40, 40}},   {ui->Btn_Col1, {90, 5, 40, 40}},
                    {ui->Btn_Col2, {130, 5, 40, 40}},   {ui->Btn_Col3, {170, 5, 40, 40}},
                    {ui->Btn_Figure, {215, 5, 40, 40}}, {ui->label_ColGroup, {90, 5, 120, 40}}};
    for (const auto& c : children)
        c.w->setGeometry(PopupScale::rect(c.design, ratio));

    connect(ui->Btn_Pen, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptPen);
    connect(ui->Btn_Col1, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptCol1);
    connect(ui->Btn_Col2, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptCol2);
    connect(ui->Btn_Col3, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptCol3);
    connect(ui->Btn_Erase, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptErase);
    connect(ui->Btn_Figure, &QPushButton::clicked, this, &Note_MultiWriteBtnsWidgetNew::OptFigure);

    m_nEventKind = ekFree;
    m_colorIdx[0] = 0;
    m_colorIdx[1] = 2;
    m_colorIdx[2] = 6;
    m_nEraseType = 2;
    m_nFigureType = 1;
}

void Note_MultiWriteBtnsWidgetNew::SetButtonDatas(const QVector<QString>& hints)
{
    auto hint = [&hints](int key) { return hints.value(LanguageTexts::indexOf(LangGroup::Hint, key)); };
    for (int i = 0; i < PenColorTable::kCount; ++i) {
        const QString key = PenColorTable::key(i);
        m_table.InsertBtnImageInfo(key, QStringLiteral("Color"), key, hint(963));
    }
    for (const Row& r : kRows)
        m_table.InsertBtnImageInfo(QString::fromLatin1(r.key), QString::fromLatin1(r.folder),
                                   QString::fromLatin1(r.key), hint(r.hint));

    paint(ui->Btn_Pen, penKey(1), PopupButtonTable::Normal);
    for (int n = 1; n <= 3; ++n) {
        if (!PenColorTable::isValid(m_colorIdx[n - 1]))
            continue;
        m_colorKey[n - 1] = PenColorTable::key(m_colorIdx[n - 1]);
        paint(colourButton(n), m_colorKey[n - 1], PopupButtonTable::Normal);
    }
    paint(ui->Btn_Erase, eraseKey(m_nEraseType), PopupButtonTable::Normal);
    paint(ui->Btn_Figure, figureKey(m_nFigureType), PopupButtonTable::Normal);
    SetPenType(1);
    SetColorIcon(1, m_colorKey[0]);
}

void Note_MultiWriteBtnsWidgetNew::paint(QPushButton* button, const QString& key, int state)
{
    if (!button || key.isEmpty())
        return;
    QString toolTip;
    const QString path = m_table.GetBtnImagePath(key, state, toolTip);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background-color: transparent; border: none; border-radius: 0px; }"));
    const QSize size(m_nBtnWidth, m_nBtnHeight);
    const QPixmap pixmap = path.isEmpty() ? QPixmap() : iUtil::GetSvgPixmap(path, size, QPoint(0, 0), size);
    button->setIcon(QIcon(pixmap));
    button->setIconSize(size);
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    // The page's pen cursor stops at the bar.
    button->setCursor(Qt::ArrowCursor);
    m_painted.insert(button, qMakePair(key, state));
}

QPushButton* Note_MultiWriteBtnsWidgetNew::colourButton(int n) const
{
    switch (n) {
    case 1:
        return ui->Btn_Col1;
    case 2:
        return ui->Btn_Col2;
    case 3:
        return ui->Btn_Col3;
    default:
        return nullptr;
    }
}

QPushButton* Note_MultiWriteBtnsWidgetNew::button(Button b) const
{
    switch (b) {
    case Pen:
        return ui->Btn_Pen;
    case Erase:
        return ui->Btn_Erase;
    case Col1:
        return ui->Btn_Col1;
    case Col2:
        return ui->Btn_Col2;
    case Col3:
        return ui->Btn_Col3;
    case Figure:
        return ui->Btn_Figure;
    }
    return nullptr;
}

QString Note_MultiWriteBtnsWidgetNew::shownKey(Button b) const
{
    return m_painted.value(button(b)).first;
}

int Note_MultiWriteBtnsWidgetNew::shownState(Button b) const
{
    return m_painted.value(button(b), qMakePair(QString(), 0)).second;
}

QPoint Note_MultiWriteBtnsWidgetNew::startPos(const QPushButton* b) const
{
    return parentWidget() ? b->mapTo(parentWidget(), QPoint(0, 0)) : b->mapToGlobal(QPoint(0, 0));
}

void Note_MultiWriteBtnsWidgetNew::OptPen()
{
    // The click has already toggled the button: unchecked now means it was checked.
    const bool wasChecked = !ui->Btn_Pen->isChecked();
    emit Signal_Pen(m_nInstanceNum, wasChecked, startPos(ui->Btn_Pen));
    SetBtnChecked(1);
}

void Note_MultiWriteBtnsWidgetNew::OptErase()
{
    const bool wasChecked = !ui->Btn_Erase->isChecked();
    emit Signal_Eraser(m_nInstanceNum, wasChecked, startPos(ui->Btn_Erase));
    SetBtnChecked(2);
}

void Note_MultiWriteBtnsWidgetNew::OptFigure()
{
    const bool wasChecked = !ui->Btn_Figure->isChecked();
    emit Signal_Figure(m_nInstanceNum, wasChecked, startPos(ui->Btn_Figure));
    SetBtnChecked(3);
}

void Note_MultiWriteBtnsWidgetNew::colourClicked(int n)
{
    QPushButton* b = colourButton(n);
    bool wasChecked = false;
    if (b->isChecked()) {
        SetColorBtnChecked(n);
    } else {
        // The current colour pressed again: it stays the current one.
        b->setChecked(true);
        wasChecked = true;
    }
    emit Signal_Color(m_nInstanceNum, wasChecked, startPos(b));
}

void Note_MultiWriteBtnsWidgetNew::OptCol1()
{
    colourClicked(1);
}

void Note_MultiWriteBtnsWidgetNew::OptCol2()
{
    colourClicked(2);
}

void Note_MultiWriteBtnsWidgetNew::OptCol3()
{
    colourClicked(3);
}

void Note_MultiWriteBtnsWidgetNew::OptColorBtn(int colorIdx)
{
    if (!PenColorTable::isValid(colorIdx))
        return;
    for (int n = 1; n <= 3; ++n) {
        QPushButton* b = colourButton(n);
        if (!b->isChecked())
            continue;
        m_colorKey[n - 1] = PenColorTable::key(colorIdx);
        m_colorIdx[n - 1] = colorIdx;
        paint(b, m_colorKey[n - 1], PopupButtonTable::Pressed);
        return;
    }
}

void Note_MultiWriteBtnsWidgetNew::SetBtnChecked(int type)
{
    ui->Btn_Pen->setChecked(false);
    paint(ui->Btn_Pen, penKey(1), PopupButtonTable::Normal);
    ui->Btn_Erase->setChecked(false);
    paint(ui->Btn_Erase, eraseKey(m_nEraseType), PopupButtonTable::Normal);
    ui->Btn_Figure->setChecked(false);
    paint(ui->Btn_Figure, figureKey(m_nFigureType), PopupButtonTable::Normal);
    switch (type) {
    case 1:
        ui->Btn_Pen->setChecked(true);
        paint(ui->Btn_Pen, penKey(1), PopupButtonTable::Pressed);
        break;
    case 2:
        ui->Btn_Erase->setChecked(true);
        paint(ui->Btn_Erase, eraseKey(m_nEraseType), PopupButtonTable::Pressed);
        break;
    case 3:
        ui->Btn_Figure->setChecked(true);
        paint(ui->Btn_Figure, figureKey(m_nFigureType), PopupButtonTable::Pressed);
        break;
    default:
        break;
    }
}

void Note_MultiWriteBtnsWidgetNew::SetColorBtnChecked(int n)
{
    if (n < 1 || n > 3)
        return;
    for (int k = 1; k <= 3; ++k) {
        colourButton(k)->setChecked(k == n);
        paint(colourButton(k), m_colorKey[k - 1],
              k == n ? PopupButtonTable::Pressed : PopupButtonTable::Normal);
    }
}

void Note_MultiWriteBtnsWidgetNew::SetColorIcon(int n, const QString& key)
{
    if (n < 1 || n > 3)
        return;
    m_colorKey[n - 1] = key;
    paint(colourButton(n), key, PopupButtonTable::Pressed);
}

void Note_MultiWriteBtnsWidgetNew::SetPenType(int type)
{
    qDebug() << "penType" << type;
    m_nPenType = type;
    paint(ui->Btn_Pen, penKey(type), PopupButtonTable::Pressed);
}

void Note_MultiWriteBtnsWidgetNew::SetEraseType(int type)
{
    m_nEraseType = type;
    paint(ui->Btn_Erase, eraseKey(type), PopupButtonTable::Pressed);
}

void Note_MultiWriteBtnsWidgetNew::SetFigureType(int type)
{
    if (type < 1 || type > 13)
        return;
    m_nFigureType = type;
    paint(ui->Btn_Figure, figureKey(type), PopupButtonTable::Pressed);
}

int Note_MultiWriteBtnsWidgetNew::GetCurColorIdx() const
{
    for (int n = 1; n <= 3; ++n)
        if (colourButton(n)->isChecked())
            return m_colorIdx[n - 1];
    return m_colorIdx[0];
}

QString Note_MultiWriteBtnsWidgetNew::hoverKey(const QPushButton* b) const
{
    if (b == ui->Btn_Pen)
        return penKey(1);
    if (b == ui->Btn_Erase)
        return eraseKey(m_nEraseType);
    if (b == ui->Btn_Figure)
        return figureKey(m_nFigureType);
    for (int n = 1; n <= 3; ++n)
        if (b == colourButton(n))
            return m_colorKey[n - 1];
    return QString();
}

bool Note_MultiWriteBtnsWidgetNew::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::HoverEnter || type == QEvent::HoverLeave) {
        auto* b = qobject_cast<QPushButton*>(watched);
        // A checked button keeps its pressed picture.
        if (b && !b->isChecked())
            paint(b, hoverKey(b),
                  type == QEvent::HoverEnter ? PopupButtonTable::Hover : PopupButtonTable::Normal);
    }
    return QWidget::eventFilter(watched, event);
}
