/*
 * Lays out one set of child widgets by hand in three ways and turns presses on two labels into
 * signals. InitWidget supplies the scale, fonts and texts that the layouts read, so it comes
 * first; OptSetTypeData then prepares type 2 and insertCategory type 3, before OptSetWidget stores
 * the request and places the widgets. mousePressEvent reads that stored request to decide where
 * the answer goes. The popup does not hide itself on an answer: whoever receives the close signals
 * has to do it.
 */
#include "online/input/Note_InputWidget.h"

#include "core/util/iUtil.h"

#include <QDebug>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

// Children stack in the order they are made, so label_backColor comes first to lie beneath the
// others. Sizes and positions are left to OptSetWidget.
Note_InputWidget::Note_InputWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_InputWidget"));
    resize(242, 151);
    label_backColor = new QLabel(this);
    label_backColor->setObjectName(QStringLiteral("label_backColor"));
    label_backColor->setFocusPolicy(Qt::NoFocus);
    label_backColor->setFrameShape(QFrame::StyledPanel);
    label_Title = new QLabel(this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    lineEdit_Data = new QLineEdit(this);
    lineEdit_Data->setObjectName(QStringLiteral("lineEdit_Data"));
    // The policy stops clicks and Tab from focusing the field; the explicit setFocus() in
    // OptSetWidget still works.
    lineEdit_Data->setFocusPolicy(Qt::NoFocus);
    Btn_Clear = new QPushButton(QStringLiteral("X"), this);
    Btn_Clear->setObjectName(QStringLiteral("Btn_Clear"));
    Btn_Clear->hide();
    label_Underline = new QLabel(this);
    label_Underline->setObjectName(QStringLiteral("label_Underline"));
    label_Underline->hide();
    label_Ok = new QLabel(this);
    label_Ok->setObjectName(QStringLiteral("label_Ok"));
    label_Cancle = new QLabel(this);
    label_Cancle->setObjectName(QStringLiteral("label_Cancle"));
    label_Cancle->setFocusPolicy(Qt::NoFocus);
    listWidget_Category = new QListWidget(this);
    listWidget_Category->setObjectName(QStringLiteral("listWidget_Category"));
    listWidget_Category->setFocusPolicy(Qt::NoFocus);
    listWidget_Category->setFrameShape(QFrame::NoFrame);
    listWidget_Category->setFrameShadow(QFrame::Plain);
    listWidget_Category->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    listWidget_Category->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void Note_InputWidget::InitWidget(double ratio, const QVector<QString>& commonTexts,
                                  const QVector<QString>& saveNoteTexts, const QString& fontFamily, int fontSize,
                                  int)
{
    // A zero or negative ratio would collapse every scaled size, so it falls back to 1.0.
    m_dRatio = ratio > 0 ? ratio : 1.0;
    m_nSmallFontSize = fontSize - 3;
    m_strFont = fontFamily;
    m_vecSaveNoteText = saveNoteTexts;
    label_Title->setStyleSheet(QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(0,0,0,255);"
                                              "background-color:rgba(255,255,255,0);}")
                                   .arg(fontSize)
                                   .arg(fontFamily));
    label_Ok->setStyleSheet(iUtil::GetLinkLabelStyle(m_nSmallFontSize, fontFamily));
    label_Cancle->setStyleSheet(iUtil::GetLinkLabelStyle(m_nSmallFontSize, fontFamily));
    // The padding is written as plain decimals: a ratio of 1.5 gives "7.50px".
    lineEdit_Data->setStyleSheet(
        QStringLiteral("QLineEdit {font: %1pt \"%2\";color:rgba(58,58,58,255);background-color:rgb(245,245,245);"
                       "padding-left:%3px;border:2px solid rgb(200,200,200);}"
                       "QLineEdit:focus {border:2px solid rgb(33,159,255);}")
            .arg(m_nSmallFontSize)
            .arg(fontFamily)
            .arg(QString::number(m_dRatio * 5, 'f', 2)));
    lineEdit_Data->setMaxLength(255);
    listWidget_Category->setStyleSheet(
        QStringLiteral("QListWidget {font: %1pt \"%2\";}").arg(m_nSmallFontSize).arg(fontFamily));
    // value() gives an empty text when the list is too short, where an index would be out of
    // range.
    label_Ok->setText(commonTexts.value(0));
    label_Cancle->setText(commonTexts.value(1));
    connect(Btn_Clear, &QPushButton::clicked, this, &Note_InputWidget::OptClear);
    listWidget_Category->hide();
}

// Only stores the values, so call it before OptSetWidget with type 2. Exactly ".pdf" selects the
// PDF layout and any other string the PNG one. OK hands back this stored string, not the state of
// the radio buttons.
void Note_InputWidget::OptSetTypeData(const QString& sType, const QString& sPDFFileName)
{
    m_strType = sType;
    m_strPDFFileName = sPDFFileName;
}

// These three are made the first time type 2 is laid out, so they are null until then.
void Note_InputWidget::hideTypeTwo()
{
    for (QWidget* w : {static_cast<QWidget*>(m_radioPng), static_cast<QWidget*>(m_radioPdf),
                       static_cast<QWidget*>(m_labelHint)})
        if (w)
            w->hide();
}

void Note_InputWidget::finishLabels()
{
    label_Ok->setAlignment(Qt::AlignCenter);
    label_Cancle->setAlignment(Qt::AlignCenter);
}

// The label pointer is kept, not owned, and is written to when OK is pressed, so the label must
// still exist then.
void Note_InputWidget::OptSetWidget(const QString& strTemp, QLabel* labelTemp, const QRect& RectTemp, int nType)
{
    m_strTitle = strTemp;
    m_pTargetLabel = labelTemp;
    m_rcArea = RectTemp;
    m_nType = nType;
    // An unknown type is stored but leaves the previous layout in place; mousePressEvent then
    // finds no answer to give for OK, while Cancel still closes.
    if (nType < 1 || nType > 3) {
        hideTypeTwo();
        return;
    }
    label_backColor->setText(QString());
    label_backColor->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(255, 255, 255);border-radius:20;"
                                                  "border-width: 1px;border-color: black;}"));
    label_Title->setText(strTemp);
    Btn_Clear->hide();
    label_Underline->hide();

    if (nType == 1) {
        // With a ratio of 1 and an area 400 wide and 600 high, the popup is 380 wide, 145 high and
        // starts at y 200. Cancel then spans x 225 to 295 and OK 295 to 365, so the two press
        // areas touch without overlapping.
        setGeometry(RectTemp.x() + px(10), RectTemp.height() / 3, RectTemp.width() - px(20), px(145));
        const int W = width();
        label_backColor->setGeometry(0, 0, W, height());
        lineEdit_Data->setText(labelTemp ? labelTemp->text() : QString());
        label_Title->setGeometry(px(15), px(15), W - px(30), px(24));
        lineEdit_Data->setGeometry(px(15), px(59), W - px(30), px(30));
        lineEdit_Data->show();
        listWidget_Category->hide();
        label_Cancle->setGeometry(W - px(15) - px(140), px(113), px(70), px(24));
        label_Ok->setGeometry(W - px(15) - px(70), px(113), px(70), px(24));
        finishLabels();
        // With the old text selected, typing replaces it.
        lineEdit_Data->selectAll();
        lineEdit_Data->setFocus();
        hideTypeTwo();
        return;
    }

    if (nType == 2) {
        const bool pdf = m_strType == QLatin1String(".pdf");
        // The PDF layout is taller because it adds the hint and the file name: 220 against 155
        // before scaling.
        setGeometry(RectTemp.x() + px(10), RectTemp.height() / 3, RectTemp.width() - px(20), px(pdf ? 220 : 155));
        const int W = width();
        label_backColor->setGeometry(0, 0, W, height());
        // Made once and reused, so the click connections are not doubled on later layouts.
        if (!m_radioPng) {
            m_radioPng = new QRadioButton(this);
            m_radioPdf = new QRadioButton(this);
            m_labelHint = new QLabel(this);
            for (QRadioButton* b : {m_radioPng, m_radioPdf}) {
                b->setFocusPolicy(Qt::NoFocus);
                // clicked, unlike toggled, is not emitted by setChecked(), so the setChecked()
                // calls below cannot re-enter RadioClicked and lay out again without end.
                connect(b, &QRadioButton::clicked, this, &Note_InputWidget::RadioClicked);
            }
        }
        m_labelHint->setStyleSheet(QStringLiteral("QLabel {font: %1pt \"%2\";color:rgba(182,182,182,255);"
                                                  "background-color:rgba(255,255,255,0);}")
                                       .arg(m_nSmallFontSize)
                                       .arg(m_strFont));
        m_radioPng->setText(saveNote(715));
        m_radioPdf->setText(saveNote(710));
        m_labelHint->setText(saveNote(702));
        label_Title->setGeometry(px(15), px(15), W - px(30), px(24));
        m_radioPng->setGeometry(px(24), px(51), W - px(48), px(24));
        m_radioPdf->setGeometry(px(24), px(87), W - px(48), px(24));
        // Read after setGeometry, since the radio style is derived from the row height. At a ratio
        // of 1 the height is 24 and the three sizes come to 2, 8 and 12.
        const int h = m_radioPng->height();
        const QString radio = iUtil::GetRadioBtnStyle(m_nSmallFontSize, m_strFont, int(m_dRatio) + 1,
                                                      int(int(m_dRatio) + h * 0.25 + 1), int(h * 0.5));
        m_radioPng->setStyleSheet(radio);
        m_radioPdf->setStyleSheet(radio);
        // The buttons share a parent and exclude each other, and a checked one cannot simply be
        // unchecked. Both calls are needed: checking one is what clears the other.
        m_radioPdf->setChecked(pdf);
        m_radioPng->setChecked(!pdf);
        // Children added to a parent that is already visible stay hidden until shown explicitly.
        m_radioPng->show();
        m_radioPdf->show();
        listWidget_Category->hide();
        if (pdf) {
            m_labelHint->setGeometry(px(15), px(123), W - px(30), px(24));
            m_labelHint->show();
            lineEdit_Data->setGeometry(px(15), px(147), W - px(30), px(30));
            lineEdit_Data->setText(m_strPDFFileName);
            lineEdit_Data->show();
            label_Cancle->setGeometry(W - px(15) - px(140), px(187), px(70), px(24));
            label_Ok->setGeometry(W - px(15) - px(70), px(187), px(70), px(24));
        } else {
            m_labelHint->hide();
            lineEdit_Data->hide();
            label_Cancle->setGeometry(W - px(15) - px(140), px(123), px(70), px(24));
            label_Ok->setGeometry(W - px(15) - px(70), px(123), px(70), px(24));
        }
        finishLabels();
        lineEdit_Data->selectAll();
        lineEdit_Data->setFocus();
        return;
    }

    // Type 3: the height follows the list that insertCategory sized.
    const int W = RectTemp.width() - px(20);
    // insertCategory has to run before this, as the popup's height builds on the list's. Three
    // categories at a ratio of 1 give a list height of 60, labels at y 134 and a popup 173 high.
    label_Title->setGeometry(px(15), px(15), W - px(30), px(24));
    const int listH = listWidget_Category->height();
    listWidget_Category->setGeometry(px(5), px(59), W - px(10), listH);
    const int y = px(74) + listH;
    label_Cancle->setGeometry(W - px(15) - px(140), y, px(70), px(24));
    label_Ok->setGeometry(W - px(15) - px(70), y, px(70), px(24));
    // The top edge is a twelfth of the area's height, so 600 gives 50, against a third for the
    // other types.
    setGeometry(RectTemp.x() + px(10), (RectTemp.height() / 2) / 6, W, y + px(24) + px(15));
    label_backColor->setGeometry(0, 0, width(), height());
    lineEdit_Data->hide();
    listWidget_Category->show();
    finishLabels();
    hideTypeTwo();
}

void Note_InputWidget::OptClear()
{
    lineEdit_Data->clear();
}

// Takes the new type and repeats the stored request, because the two formats need different
// heights. Type 2 never writes to a target label, so null is enough.
void Note_InputWidget::RadioClicked()
{
    m_strType = m_radioPdf && m_radioPdf->isChecked() ? QStringLiteral(".pdf") : QStringLiteral(".png");
    OptSetWidget(m_strTitle, nullptr, m_rcArea, 2);
}

// Expects items split by "/" and each as code;name. "10;Music/20;Sport" gives the rows Music and
// Sport with the codes 10 and 20. An empty string still yields one blank row with an empty code.
void Note_InputWidget::insertCategory(QString category)
{
    listWidget_Category->clear();
    m_listCategoryCode.clear();
    const QStringList parts = category.split(QLatin1Char('/'));
    for (const QString& part : parts) {
        const QStringList fields = part.split(QLatin1Char(';'));
        // An item without a name still takes its row, so rows and codes stay paired.
        listWidget_Category->addItem(fields.value(1));
        m_listCategoryCode.append(fields.value(0));
    }
    const QRect g = listWidget_Category->geometry();
    // Only the height changes, at 20 scaled pixels a row: two rows at a ratio of 1.5 give 60. The
    // type 3 layout reads it back.
    listWidget_Category->setGeometry(g.x(), g.y(), g.width(), int(m_dRatio * 20 * parts.size()));
    listWidget_Category->setCurrentRow(0);
}

// The labels do not take presses themselves, so these arrive here, with positions in the same
// coordinates as the labels' geometry.
void Note_InputWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint p = event->pos();
    if (label_Cancle->geometry().contains(p)) {
        qDebug() << "==> Note_InputWidget::mousePressEvent | CANCEL";
        label_Cancle->setFocus();
        // Cancel sends the plain close for each type, so neither the target label nor the export
        // format changes.
        emit Signal_InputWidgetClose();
        return;
    }
    if (!label_Ok->geometry().contains(p))
        return;
    qDebug() << "==> Note_InputWidget::mousePressEvent | OK";
    if (m_nType == 1) {
        // The label is filled before the check signal, so a slot that reads it sees the new text.
        if (m_pTargetLabel)
            m_pTargetLabel->setText(lineEdit_Data->text());
        emit Signal_SubmitEnableCheck();
        label_Ok->setFocus();
        emit Signal_InputWidgetClose();
    } else if (m_nType == 2) {
        label_Ok->setFocus();
        // Type 2 answers with this signal in place of the plain close. The field's text goes along
        // for PNG too, although the field is hidden then.
        emit Signal_InputWidgetClose_Type2(m_strType, lineEdit_Data->text());
    } else if (m_nType == 3) {
        const int row = listWidget_Category->currentRow();
        // With no row chosen there is nothing to hand back but the close.
        if (row >= 0) {
            if (m_pTargetLabel)
                m_pTargetLabel->setText(listWidget_Category->item(row)->text());
            // Row and code share an index, which is why insertCategory fills both lists together.
            emit Signal_UploadCategory(m_listCategoryCode.value(row));
            emit Signal_SubmitEnableCheck();
        }
        label_Ok->setFocus();
        emit Signal_InputWidgetClose();
    }
}

// A child hidden explicitly stays hidden when its parent is shown again, so the list returns only
// through a type 3 layout.
void Note_InputWidget::hideEvent(QHideEvent* event)
{
    listWidget_Category->hide();
    QWidget::hideEvent(event);
}
