/*
 * Shows thirteen figure buttons and reports the chosen one. Everything hangs on one shared index:
 * the Row values, m_buttons, the handler table and the rows of ToolKinds::figures() stand in the
 * same order. A click runs an Opt slot, which passes its row to choose; choose updates the buttons
 * and emits the kind with the instance number. Call InitWidget before SetButtonDatas, which uses
 * the button size set there, and check a figure after that.
 */
#include "popups/widgets/Note_FigureWidgetNew.h"
#include "ui_Note_FigureWidgetNew.h"

#include "popups/PopupScale.h"
#include "popups/ToolKinds.h"

#include <QDebug>

namespace
{
// A new figure needs the same place here, in m_buttons, in handlers and in ToolKinds::figures().
// Rect, for instance, is 2 and stands for Btn_Rect and figures()[2].
enum Row {
    Line,
    DotLine,
    Rect,
    FillRect,
    Ellipse,
    FillEllipse,
    BArrow,
    EArrow,
    Smart,
    Triangle,
    FillTriangle,
    RightTriangle,
    FillRightTriangle
};
}

Note_FigureWidgetNew::Note_FigureWidgetNew(QWidget* parent)
    : ToolPopup(parent), ui(new Ui::Note_FigureWidgetNew)
{
    ui->setupUi(this);
    keepFormGeometry();
    m_buttons = {ui->Btn_Line,
                 ui->Btn_DotLine,
                 ui->Btn_Rect,
                 ui->Btn_FillRect,
                 ui->Btn_Ellipse,
                 ui->Btn_FillEllipse,
                 ui->Btn_BArrow,
                 ui->Btn_EArrow,
                 ui->Btn_Smart,
                 ui->Btn_Triangle,
                 ui->Btn_FillTriangle,
                 ui->Btn_RightTriangle,
                 ui->Btn_FillRightTriangle};
    const auto& rows = ToolKinds::figures();
    // The hover key is the image name, the same key SetButtonDatas registers, so the event filter
    // finds the pictures.
    for (int i = 0; i < m_buttons.size(); ++i)
        watchHover(m_buttons[i], QString::fromLatin1(rows[i].image));
}

Note_FigureWidgetNew::~Note_FigureWidgetNew()
{
    // Frees only the form's struct of pointers; the buttons are children of this widget and go
    // with it.
    delete ui;
}

// Call it once per popup: a second call would connect each button again, and one click would then
// run its slot twice.
void Note_FigureWidgetNew::InitWidget(double ratio, int nInstanceNum)
{
    qDebug() << "Note_FigureWidgetNew : Initwidget" << nInstanceNum;
    m_nInstanceNum = nInstanceNum;
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    applyFormGeometry(ratio);
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));

    using Slot = void (Note_FigureWidgetNew::*)();
    // Indexed by button position, so it needs one entry for each entry of m_buttons; a shorter
    // table would be read past its end.
    static const Slot handlers[] = {&Note_FigureWidgetNew::OptLine,
                                    &Note_FigureWidgetNew::OptDotLine,
                                    &Note_FigureWidgetNew::OptRect,
                                    &Note_FigureWidgetNew::OptFillRect,
                                    &Note_FigureWidgetNew::OptEllipse,
                                    &Note_FigureWidgetNew::OptFillEllipse,
                                    &Note_FigureWidgetNew::OptBArrow,
                                    &Note_FigureWidgetNew::OptEArrow,
                                    &Note_FigureWidgetNew::OptSmart,
                                    &Note_FigureWidgetNew::OptTriangle,
                                    &Note_FigureWidgetNew::OptFillTriangle,
                                    &Note_FigureWidgetNew::OptRightTriangle,
                                    &Note_FigureWidgetNew::OptFillRightTriangle};
    for (int i = 0; i < m_buttons.size(); ++i)
        connect(m_buttons[i], &QPushButton::clicked, this, handlers[i]);
}

void Note_FigureWidgetNew::SetButtonDatas(const QVector<QString>& hints)
{
    const auto& rows = ToolKinds::figures();
    // hints.value gives an empty text for an index outside the list, so a short list costs only
    // tooltips.
    for (const ToolKinds::Figure& f : rows)
        InsertBtnImageInfo(QString::fromLatin1(f.image), QStringLiteral("Figure"),
                           QString::fromLatin1(f.image), hints.value(f.hint));
    // Paints all buttons normal whatever their checked state, so a checked figure loses its
    // pressed picture until setFigureBtn_Checked runs.
    for (int i = 0; i < m_buttons.size(); ++i)
        SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(rows[i].image),
                    PopupButtonTable::Normal);
}

// Shows kind as the only choice without emitting Signal_setDrawKind. All buttons are reset first,
// so an unknown kind leaves none checked. setChecked does not raise clicked, so no Opt slot runs
// from here.
void Note_FigureWidgetNew::setFigureBtn_Checked(const QString& kind)
{
    const auto& rows = ToolKinds::figures();
    for (QPushButton* b : m_buttons)
        b->setChecked(false);
    for (int i = 0; i < m_buttons.size(); ++i)
        SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(rows[i].image),
                    PopupButtonTable::Normal);
    for (int i = 0; i < m_buttons.size(); ++i) {
        if (kind == QLatin1String(rows[i].kind)) {
            m_buttons[i]->setChecked(true);
            SetBtnStyle(m_buttons[i], m_nBtnWidth, m_nBtnHeight, QString::fromLatin1(rows[i].image),
                        PopupButtonTable::Pressed);
            return;
        }
    }
}

void Note_FigureWidgetNew::choose(int row)
{
    const ToolKinds::Figure& f = ToolKinds::figures()[row];
    // Counts only while the popup is on screen, so a slot called from code on a hidden popup adds
    // nothing.
    if (isVisible())
        emit Signal_FunctionLog_Count(f.usage);
    const QString kind = QString::fromLatin1(f.kind);
    setFigureBtn_Checked(kind);
    // Sent after the buttons are updated, so a directly connected receiver that asks CheckedKind
    // gets the new kind.
    emit Signal_setDrawKind(kind, m_nInstanceNum);
}

// The row must lie within 0 to 12; there is no range check.
bool Note_FigureWidgetNew::checked(int row) const
{
    return m_buttons[row]->isChecked();
}

QString Note_FigureWidgetNew::CheckedKind() const
{
    for (int i = 0; i < m_buttons.size(); ++i)
        if (checked(i))
            return QString::fromLatin1(ToolKinds::figures()[i].kind);
    return QString();
}

// The slots take no argument, so the bool that clicked carries is dropped and all of them fit one
// handler table.
void Note_FigureWidgetNew::OptLine()
{
    choose(Line);
}
void Note_FigureWidgetNew::OptDotLine()
{
    choose(DotLine);
}
void Note_FigureWidgetNew::OptRect()
{
    choose(Rect);
}
void Note_FigureWidgetNew::OptFillRect()
{
    choose(FillRect);
}
void Note_FigureWidgetNew::OptEllipse()
{
    choose(Ellipse);
}
void Note_FigureWidgetNew::OptFillEllipse()
{
    choose(FillEllipse);
}
void Note_FigureWidgetNew::OptBArrow()
{
    choose(BArrow);
}
void Note_FigureWidgetNew::OptEArrow()
{
    choose(EArrow);
}
void Note_FigureWidgetNew::OptSmart()
{
    choose(Smart);
}
void Note_FigureWidgetNew::OptTriangle()
{
    choose(Triangle);
}
void Note_FigureWidgetNew::OptFillTriangle()
{
    choose(FillTriangle);
}
void Note_FigureWidgetNew::OptRightTriangle()
{
    choose(RightTriangle);
}
void Note_FigureWidgetNew::OptFillRightTriangle()
{
    choose(FillRightTriangle);
}

bool Note_FigureWidgetNew::LineChecked() const
{
    return checked(Line);
}
bool Note_FigureWidgetNew::DotLineChecked() const
{
    return checked(DotLine);
}
bool Note_FigureWidgetNew::RectChecked() const
{
    return checked(Rect);
}
bool Note_FigureWidgetNew::FillRectChecked() const
{
    return checked(FillRect);
}
bool Note_FigureWidgetNew::EllipseChecked() const
{
    return checked(Ellipse);
}
bool Note_FigureWidgetNew::FillEllipseChecked() const
{
    return checked(FillEllipse);
}
bool Note_FigureWidgetNew::BArrowChecked() const
{
    return checked(BArrow);
}
bool Note_FigureWidgetNew::EArrowChecked() const
{
    return checked(EArrow);
}
bool Note_FigureWidgetNew::SmartChecked() const
{
    return checked(Smart);
}
bool Note_FigureWidgetNew::TriangleChecked() const
{
    return checked(Triangle);
}
bool Note_FigureWidgetNew::FillTriangleChecked() const
{
    return checked(FillTriangle);
}
bool Note_FigureWidgetNew::RightTriangleChecked() const
{
    return checked(RightTriangle);
}
bool Note_FigureWidgetNew::FillRightTriangleChecked() const
{
    return checked(FillRightTriangle);
}
