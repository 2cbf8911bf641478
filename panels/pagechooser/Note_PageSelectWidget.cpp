/*
 * Builds and runs the popup in which a page range or an export scope is chosen. The constructor
 * makes the labels and radio buttons, InitWidget adds styles, texts and the two number pickers,
 * and PopupShow then sizes the popup and loads the current values. A radio click runs PopupShow
 * again with the stored values, because the height depends on the choice. The picker slots keep
 * the start from passing the end, and a press on one of the two link labels emits the answer.
 */
#include "panels/pagechooser/Note_PageSelectWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/pagechooser/PageChooserLayout.h"
#include "toolbar/controls/Note_NumberPickerWidget.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>

namespace
{

// The parent owns the new widget, so nothing here deletes it.
template <typename T> T* make(QWidget* parent, const char* name, const QString& text = QString())
{
    auto* w = new T(parent);
    w->setObjectName(QLatin1String(name));
    // QFrame has no setText, so the call must be dropped at compile time. The test is for the
    // exact type: QLabel derives from QFrame but still gets its text.
    if constexpr (!std::is_same_v<T, QFrame>)
        w->setText(text);
    return w;
}

} // namespace

// The texts set here are placeholders until InitWidget replaces them. The pickers do not exist
// yet, so code that touches them has to allow for null.
Note_PageSelectWidget::Note_PageSelectWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_PageSelectWidget"));
    label_Title = make<QLabel>(this, "label_Title", QStringLiteral("페이지 선택"));
    label_PageStart = make<QLabel>(this, "label_PageStart", QStringLiteral("첫 페이지"));
    label_PageEnd = make<QLabel>(this, "label_PageEnd", QStringLiteral("마지막 페이지"));
    label_backColor = make<QLabel>(this, "label_backColor");
    label_backColor->setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    line_1 = make<QFrame>(this, "line_1");
    line_2 = make<QFrame>(this, "line_2");
    for (QFrame* line : {line_1, line_2}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    label = make<QLabel>(this, "label", QStringLiteral("~"));
    frame_S = make<QFrame>(this, "frame_S");
    frame_E = make<QFrame>(this, "frame_E");
    label_Select = make<QLabel>(this, "label_Select", QStringLiteral("페이지 선택"));
    label_Cancel = make<QLabel>(this, "label_Cancel", QStringLiteral("취소"));
    radio_Cur = make<QRadioButton>(this, "radio_Cur", QStringLiteral("현재 페이지만"));
    radio_All = make<QRadioButton>(this, "radio_All", QStringLiteral("전체 페이지"));
    radio_Part = make<QRadioButton>(this, "radio_Part", QStringLiteral("페이지 선택"));
    resize(400, 300);
}

// Must run before PopupShow, which relies on the DPI ratio stored here and on the pickers. It can
// run again: existing pickers are kept and restyled, and no signal gets connected twice.
void Note_PageSelectWidget::InitWidget(double dpiRatio, const QVector<QString>& common,
                                       const QVector<QString>& import, const QVector<QString>& saveNote,
                                       const QString& fontFamily, int fontSize)
{
    const int f = fontSize;
    const QString& fam = fontFamily;
    label_Title->setStyleSheet(QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(0,0,0,255);"
                                              "background-color:rgba(255,255,255,0);}")
                                   .arg(f)
                                   .arg(fam));
    const QString pageLabel = QStringLiteral("QLabel {font: %1pt \"%2\";qproperty-alignment: AlignCenter;"
                                             "color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
                                  .arg(f - 3)
                                  .arg(fam);
    label_PageStart->setStyleSheet(pageLabel);
    label_PageEnd->setStyleSheet(pageLabel);
    label->setStyleSheet(QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";qproperty-alignment: AlignCenter;"
                                        "color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
                             .arg(f - 3)
                             .arg(fam));
    label_Select->setStyleSheet(iUtil::GetLinkLabelStyle(f - 3, fam));
    label_Cancel->setStyleSheet(iUtil::GetLinkLabelStyle(f - 3, fam));
    frame_S->setStyleSheet(QStringLiteral("QFrame {border: 0px solid rgba(255,255,255,0);}"));
    frame_E->setStyleSheet(QStringLiteral("QFrame {border: 0px solid rgba(255,255,255,0);}"));
    // The style takes the indicator's border, radius and size.
    const int one = int(dpiRatio);
    // The radius is half the indicator plus its border. At a ratio of 1.5 the border is 2, the
    // size 18 and the radius 9 + 2 = 11.
    const QString radio =
        iUtil::GetRadioBtnStyle(f - 3, fam, one + 1, int(6 * dpiRatio + one + 1), int(12 * dpiRatio));
    for (QRadioButton* r : {radio_Cur, radio_All, radio_Part})
        r->setStyleSheet(radio);

    // The picker is taken by reference to the pointer, so the new object lands in the member
    // itself.
    auto place = [&](Note_NumberPickerWidget*& picker, QFrame* frame,
                     void (Note_PageSelectWidget::*slot)(int)) {
        // Connecting only on creation keeps a repeated InitWidget from making the slot run twice
        // for one change.
        if (!picker) {
            picker = new Note_NumberPickerWidget(this);
            connect(picker, &Note_NumberPickerWidget::ValueChanged, this, slot);
        }
        picker->setGeometry(frame->geometry());
        picker->InitWidget(dpiRatio, fam, f);
        // A provisional range of one page; PopupShow sets the real range and values.
        picker->SetRange(1, 1);
        picker->SetValue(1);
        picker->show();
    };
    place(m_pickerStart, frame_S, &Note_PageSelectWidget::NumberPickerSChanged);
    place(m_pickerEnd, frame_E, &Note_PageSelectWidget::NumberPickerEChanged);

    auto text = [](const QVector<QString>& list, LangGroup g, int key) {
        // QVector::value returns an empty string for an index outside the list, so a missing
        // translation leaves a blank label instead of an invalid access.
        return list.value(LanguageTexts::indexOf(g, key));
    };
    label_Title->setText(text(import, LangGroup::Import, 1408));
    label_PageStart->setText(text(import, LangGroup::Import, 1409));
    label_PageEnd->setText(text(import, LangGroup::Import, 1410));
    radio_Cur->setText(text(saveNote, LangGroup::SaveNote, 708));
    radio_All->setText(text(saveNote, LangGroup::SaveNote, 709));
    radio_Part->setText(text(saveNote, LangGroup::SaveNote, 707));
    label_Select->setText(text(common, LangGroup::Common, 1));
    label_Cancel->setText(text(common, LangGroup::Common, 2));
    label_Select->setAlignment(Qt::AlignCenter);
    label_Cancel->setAlignment(Qt::AlignCenter);
    // UniqueConnection makes a repeated InitWidget harmless here. It works with a member function
    // as the slot, but would not with a lambda.
    for (QRadioButton* r : {radio_Cur, radio_All, radio_Part})
        connect(r, &QRadioButton::clicked, this, &Note_PageSelectWidget::RadioClicked, Qt::UniqueConnection);
    m_dpiRatio = dpiRatio;
}

// Uses the popup's current width, so setGeometry on the popup has to come first. y0 is the top of
// the block in popup coordinates.
void Note_PageSelectWidget::LayoutRange(int y0)
{
    const pagechooser::RangeBlock b = pagechooser::rangeBlock(m_dpiRatio, width(), y0);
    label_PageStart->setGeometry(b.pageStart);
    label_PageEnd->setGeometry(b.pageEnd);
    line_1->setGeometry(b.line1);
    line_2->setGeometry(b.line2);
    label->setGeometry(b.tilde);
    frame_S->setGeometry(b.frameStart);
    frame_E->setGeometry(b.frameEnd);
    // The pickers keep their font; only their rows follow the new size.
    for (auto [picker, frame] : {std::pair{m_pickerStart, frame_S}, std::pair{m_pickerEnd, frame_E}}) {
        if (!picker)
            continue;
        picker->setGeometry(frame->geometry());
        picker->InitWidget(m_dpiRatio, QString(), 0);
    }
}

void Note_PageSelectWidget::ShowRange(bool show)
{
    // The casts give the list a single element type. The pickers may still be null, hence the
    // check in the loop.
    for (QWidget* w :
         {static_cast<QWidget*>(label_PageStart), static_cast<QWidget*>(label_PageEnd),
          static_cast<QWidget*>(line_1), static_cast<QWidget*>(line_2), static_cast<QWidget*>(label),
          static_cast<QWidget*>(frame_S), static_cast<QWidget*>(frame_E),
          static_cast<QWidget*>(m_pickerStart), static_cast<QWidget*>(m_pickerEnd)})
        if (w)
            w->setVisible(show);
}

// Lays out and fills the popup but does not show it; that is left to the caller. It also serves as
// the relayout after a radio click, so it must accept its own stored values as arguments.
void Note_PageSelectWidget::PopupShow(QRect area, int nPageCount, int nCurStart, int nCurEnd, int nSelectType,
                                      int nType)
{
    m_area = area;
    m_nType = nType;
    const double dpi = m_dpiRatio;
    // Comes before everything that reads width() or rect(), as the parts are placed relative to
    // the new size.
    setGeometry(pagechooser::popupRect(dpi, area, nType, nSelectType));
    const int W = width();
    label_backColor->setText(QString());
    label_backColor->setGeometry(rect());
    label_backColor->setStyleSheet(
        QStringLiteral("QLabel {background-color: rgb(255, 255, 255);border-radius:20;border-width: "
                       "1px;border-color: black;}"));
    // The background is a sibling of the other parts, so it has to go to the bottom of the stack
    // or it would cover them.
    label_backColor->lower();
    label_Title->setGeometry(pagechooser::titleRect(dpi, W));

    auto placeLinks = [&](const pagechooser::Links& l) {
        label_Cancel->setGeometry(l.cancel);
        label_Select->setGeometry(l.select);
    };
    // Import: no radio buttons, and the range is always visible. At a ratio of 1 the range starts
    // at y 60 and the links stand at 252, inside a height of 290.
    if (nType == 1) {
        for (QRadioButton* r : {radio_Cur, radio_All, radio_Part})
            r->hide();
        const int y0 = pagechooser::importRangeY(dpi);
        LayoutRange(y0);
        ShowRange(true);
        placeLinks(pagechooser::linksAfterRange(dpi, W, y0));
    } else if (nType == 2) {
        // The array order matches the select types 1, 2 and 3, so the type minus one is the index.
        QRadioButton* radios[] = {radio_Cur, radio_All, radio_Part};
        for (int k = 1; k <= 3; ++k) {
            radios[k - 1]->setGeometry(pagechooser::radioRect(dpi, W, k));
            radios[k - 1]->show();
        }
        // setChecked does not emit clicked, so this cannot call RadioClicked and loop back here. A
        // type outside 1..3 leaves the checked button as it was.
        if (nSelectType >= 1 && nSelectType <= 3)
            radios[nSelectType - 1]->setChecked(true);
        const int g = pagechooser::exportY(dpi);
        // The range block and the links share the same starting y. At a ratio of 1 that is 155:
        // without a range the links stand there, with one they move down to 347.
        if (nSelectType == 3) {
            LayoutRange(g);
            ShowRange(true);
            placeLinks(pagechooser::linksAfterRange(dpi, W, g));
        } else {
            ShowRange(false);
            placeLinks(pagechooser::linksAt(dpi, W, g));
        }
    }
    m_selectType = nSelectType;
    m_maxPage = nPageCount;
    // The range is set before the values, so they meet the page count of this document and not the
    // one from the previous opening.
    for (Note_NumberPickerWidget* p : {m_pickerStart, m_pickerEnd})
        if (p)
            p->SetRange(1, nPageCount);
    m_curStart = nCurStart;
    if (m_pickerStart)
        m_pickerStart->SetValue(nCurStart);
    m_curEnd = nCurEnd;
    if (m_pickerEnd)
        m_pickerEnd->SetValue(nCurEnd);
}

// Choosing the part option makes the popup taller and the others shrink it, so the whole layout is
// redone. The stored start and end are passed back in, which keeps a range already picked when the
// user switches between options.
void Note_PageSelectWidget::RadioClicked()
{
    if (radio_Cur->isChecked())
        m_selectType = 1;
    else if (radio_All->isChecked())
        m_selectType = 2;
    else if (radio_Part->isChecked())
        m_selectType = 3;
    PopupShow(m_area, m_maxPage, m_curStart, m_curEnd, m_selectType, m_nType);
}

// Holds the start at or below the end. With the end at 5, a start of 7 sets the picker back to 5
// and stores 5. Should SetValue report 5 in turn, the nested call takes the other branch and
// stores the same number.
void Note_PageSelectWidget::NumberPickerSChanged(int value)
{
    if (value > m_curEnd) {
        if (m_pickerStart)
            m_pickerStart->SetValue(m_curEnd);
        m_curStart = m_curEnd;
    } else {
        m_curStart = value;
    }
}

// Mirror of the start slot: with the start at 3, an end of 2 becomes 3. Equal values are allowed
// and mean a single page.
void Note_PageSelectWidget::NumberPickerEChanged(int value)
{
    if (value < m_curStart) {
        if (m_pickerEnd)
            m_pickerEnd->SetValue(m_curStart);
        m_curEnd = m_curStart;
    } else {
        m_curEnd = value;
    }
}

// Ends editing in both pickers. It runs before the answer is emitted, so any ValueChanged this
// causes is already in m_curStart and m_curEnd when they are read.
void Note_PageSelectWidget::CommitPickers()
{
    for (Note_NumberPickerWidget* p : {m_pickerStart, m_pickerEnd})
        if (p)
            p->SetEditing(false);
}

// The two links are plain labels, which let mouse presses through to their parent, so the hit test
// is done here against their rectangles. Other buttons and other places do nothing.
void Note_PageSelectWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (label_Cancel->geometry().contains(event->pos())) {
        label_Cancel->setFocus();
        qDebug() << "==> Note_PageSelectWidget::mousePressEvent | CANCEL";
        CommitPickers();
        // A cancelled choice carries 0 for both pages, but still the select type and nType.
        emit Signal_PageSelectClosed(false, 0, 0, m_selectType, m_nType);
    } else if (label_Select->geometry().contains(event->pos())) {
        label_Select->setFocus();
        qDebug() << "==> Note_PageSelectWidget::mousePressEvent | OK";
        CommitPickers();
        // Start and end go out whatever the select type is, so the type has to be read along with
        // them.
        emit Signal_PageSelectClosed(true, m_curStart, m_curEnd, m_selectType, m_nType);
    }
}
