/*
 * Runs a drum of five numbers that is dragged to step and tapped to type, keeping the state here
 * while the arithmetic comes from NumberPickerRules. InitWidget computes the rest rows, which must
 * exist before dragging steps or painting shows numbers; mouse moves then shift a drawn copy of
 * them or change the value. A tap on the middle row opens a line edit over it, and while that
 * field exists the numbers are not painted. Releasing the mouse and finishing an edit both report
 * through ValueChanged, while SetValue changes the number silently.
 */
#include "toolbar/controls/Note_NumberPickerWidget.h"
#include "ui_Note_NumberPickerWidget.h"

#include "toolbar/controls/NumberPickerRules.h"

#include <QIntValidator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

namespace R = NumberPickerRules;

Note_NumberPickerWidget::Note_NumberPickerWidget(QWidget* parent)
    : QWidget(parent), ui(new Ui::Note_NumberPickerWidget)
{
    ui->setupUi(this);
    resize(76, 171);
}

Note_NumberPickerWidget::~Note_NumberPickerWidget()
{
    delete ui;
}

// An empty family or a size of zero or less keeps the earlier setting. The rows are computed from
// the present size and not again on a resize.
void Note_NumberPickerWidget::InitWidget(const QString& family, int pointSize)
{
    if (!family.isEmpty())
        m_strFont = family;
    if (pointSize > 0)
        m_nFontSize = pointSize;
    m_rtRest = R::Rows(width(), height());
    m_rtDraw = m_rtRest;
}

void Note_NumberPickerWidget::InitWidget(double dpi, const QString& family, int pointSize)
{
    Q_UNUSED(dpi)
    InitWidget(family, pointSize);
}

void Note_NumberPickerWidget::SetRange(int minimum, int maximum)
{
    m_nMin = minimum;
    m_nMax = maximum;
    update();
}

// Checks against the range in force now, so SetRange comes first; a value outside it is dropped
// and the old one stays.
void Note_NumberPickerWidget::SetValue(int value)
{
    if (!R::InRange(value, m_nMin, m_nMax))
        return;
    m_nValue = value;
    update();
}

void Note_NumberPickerWidget::SetEditing(bool editing)
{
    if (!editing && m_pLineEdit)
        LineEditFinished();
}

void Note_NumberPickerWidget::LineEditFinished()
{
    // The field's editingFinished can come again while it is being removed.
    QLineEdit* field = m_pLineEdit;
    if (!field)
        return;
    // Cleared before the field is hidden, because hiding can bring a focus-out event that would
    // lead back here.
    m_pLineEdit = nullptr;
    m_nValue = R::Typed(field->text(), m_nValue, m_nMin, m_nMax);
    field->disconnect(this);
    field->hide();
    // Deleted later since this can run inside the field's own signal or event.
    field->deleteLater();
    update();
    emit ValueChanged(m_nValue);
}

void Note_NumberPickerWidget::OpenEditField()
{
    auto* field = new QLineEdit(this);
    field->setGeometry(m_rtDraw.value(R::kMiddle));
    field->setStyleSheet(
        QStringLiteral("QLineEdit {border: 0px;color: rgb( 78, 165, 224);background: rgb(255, "
                       "255, 255);selection-color: rgb( 78, 165, 224);selection-background-color: "
                       "rgb(177, 215, 241);font: 75 bold %1pt ")
            .arg(m_nFontSize) +
        QLatin1Char('"') + m_strFont + QLatin1Char('"') + QStringLiteral(";}"));
    field->setAlignment(Qt::AlignCenter);
    field->setText(QString::number(m_nValue));
    field->selectAll();
    field->setValidator(new QIntValidator(m_nMin, m_nMax, field));
    field->setInputMethodHints(Qt::ImhPreferNumbers);
    connect(field, &QLineEdit::editingFinished, this, &Note_NumberPickerWidget::LineEditFinished);
    // The field reports editingFinished only for a number in range; Enter and
    // loss of focus must end the edit for any text.
    field->installEventFilter(this);
    m_pLineEdit = field;
    update();
    field->show();
    field->setFocus();
}

bool Note_NumberPickerWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (m_pLineEdit && watched == m_pLineEdit) {
        const bool enter =
            event->type() == QEvent::KeyPress && (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                                                  static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
        if (enter || event->type() == QEvent::FocusOut) {
            LineEditFinished();
            // Enter is consumed here; a focus-out still goes on to the field.
            return enter;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Note_NumberPickerWidget::mousePressEvent(QMouseEvent* event)
{
    m_bPressed = true;
    m_ptAnchor = event->pos();
    m_bTap = true;
}

void Note_NumberPickerWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_bPressed)
        return;
    const int dy = event->pos().y() - m_ptAnchor.y();
    const int direction = R::DragStep(dy, R::Step(m_rtRest));
    if (direction == 0) {
        m_rtDraw = R::Shifted(m_rtRest, dy);
        update();
        return;
    }
    m_nValue = R::Stepped(m_nValue, direction, m_nMin, m_nMax);
    // The anchor moves to the pointer, so one event steps at most once and the next step needs
    // another full row distance. With rows 42 apart, a move of -50 adds one and the extra 8 are
    // dropped.
    m_ptAnchor = event->pos();
    m_bTap = false;
    m_rtDraw = m_rtRest;
    update();
}

void Note_NumberPickerWidget::mouseReleaseEvent(QMouseEvent* event)
{
    m_bPressed = false;
    // Back to rest before the hit test below, which would otherwise use shifted rows.
    m_rtDraw = m_rtRest;
    update();
    emit ValueChanged(m_nValue);
    if (!m_bTap)
        return;
    const bool onMiddle = m_rtDraw.value(R::kMiddle).contains(m_ptAnchor);
    if (!m_pLineEdit && onMiddle && R::IsTap(m_ptAnchor, event->pos()))
        OpenEditField();
    else if (m_pLineEdit && !onMiddle)
        LineEditFinished();
}

void Note_NumberPickerWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (m_pLineEdit || m_rtDraw.size() != R::kRows)
        return;
    QFont font(m_strFont);
    if (m_nFontSize > 0)
        font.setPointSize(m_nFontSize);
    font.setWeight(75);
    p.setFont(font);
    for (const R::Cell& cell : R::Cells(m_nValue, m_nMin, m_nMax)) {
        p.setPen(cell.colour);
        p.drawText(m_rtDraw[cell.row], Qt::AlignCenter, QString::number(cell.number));
    }
}
