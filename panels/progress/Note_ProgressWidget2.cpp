/*
 * Draws a progress popup from plain labels and a bar, and reports a click on its cancel label as a
 * signal. InitWidget must run before SetInfo, since it stores the dpi ratio that scales the
 * layout. SetInfo then places the popup for a type and resets the bar, after which the value and
 * status setters feed it. The numbers come ready made from the caller; nothing is computed from a
 * total here.
 */
#include "panels/progress/Note_ProgressWidget2.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"
#include "panels/progress/ProgressLayout.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>

Note_ProgressWidget2::Note_ProgressWidget2(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Note_ProgressWidget2"));
    resize(238, 156);
    // Created first so that it lies beneath the sibling widgets made after it.
    label_backColor = new QLabel(this);
    label_backColor->setObjectName(QStringLiteral("label_backColor"));
    label_backColor->setFrameShape(QFrame::StyledPanel);
    label_backColor->setStyleSheet(QStringLiteral("background-color: rgb(83, 83, 83);"));
    label_backColor->setGeometry(0, 0, 238, 156);
    label_Title = new QLabel(this);
    label_Title->setObjectName(QStringLiteral("label_Title"));
    label_Title->setGeometry(10, 10, 218, 30);
    label_Cancel = new QLabel(this);
    label_Cancel->setObjectName(QStringLiteral("label_Cancel"));
    label_Cancel->setGeometry(160, 120, 70, 30);
    progressBar = new QProgressBar(this);
    progressBar->setObjectName(QStringLiteral("progressBar"));
    // The percentage has a label of its own, so the bar draws no text.
    progressBar->setTextVisible(false);
    // The fixed geometry set here lasts until SetInfo lays the parts out.
    progressBar->setGeometry(10, 80, 218, 12);
    label_Percent = new QLabel(this);
    label_Percent->setObjectName(QStringLiteral("label_Percent"));
    label_Percent->setGeometry(10, 45, 218, 30);
    label_Status = new QLabel(this);
    label_Status->setObjectName(QStringLiteral("label_Status"));
    label_Status->setGeometry(10, 120, 218, 30);
}

void Note_ProgressWidget2::InitWidget(double dpiRatio, QVector<QString> commonTexts, const QString& family,
                                      int f)
{
    m_dpiRatio = dpiRatio;
    label_Title->setStyleSheet(QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(0,0,0,255);"
                                              "background-color:rgba(255,255,255,0);}")
                                   .arg(f)
                                   .arg(family));
    // The title uses f points and the rest f - 3, so 15 gives 15 and 12; f has to be above 3 to
    // leave a usable size.
    label_Cancel->setStyleSheet(iUtil::GetLinkLabelStyle(f - 3, family));
    progressBar->setStyleSheet(
        QStringLiteral("QProgressBar {font: %1pt \"%2\";border: 1px solid "
                       "rgba(152,224,246,255);border-radius: 5px;background-color:rgba(152,"
                       "224,246,255);}QProgressBar::chunk {background-color:rgba(16,150,162,"
                       "255);}")
            .arg(f - 3)
            .arg(family));
    const QString centred = QStringLiteral("QLabel {font: %1pt \"%2\";qproperty-alignment: AlignCenter;"
                                           "color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
                                .arg(f - 3)
                                .arg(family);
    label_Percent->setStyleSheet(centred);
    label_Status->setStyleSheet(centred);
    // value() gives an empty string for an index outside the list, so a short text list leaves the
    // link blank instead of failing.
    label_Cancel->setText(commonTexts.value(LanguageTexts::indexOf(LangGroup::Common, 2)));
    label_Percent->setText(QStringLiteral("%1%").arg(0));
    progressBar->setValue(0);
}

void Note_ProgressWidget2::SetInfo(const QString& title, QRect area, int type)
{
    // Must come before the layout, which reads the new width(). A type without a placement of its
    // own passes the current geometry through, leaving the popup where it was.
    setGeometry(ProgressLayout::popupGeometry(area, type, m_dpiRatio, geometry()));
    label_backColor->setText(QString());
    label_backColor->setGeometry(0, 0, width(), height());
    label_backColor->setStyleSheet(
        QStringLiteral("QLabel {background-color: rgb(255, 255, 255);border-radius:20;"
                       "border-width: 1px;border-color: black;}"));
    label_Title->setText(title);
    // The bar counts in percent, so callers pass 0 to 100; QProgressBar ignores a value outside
    // its range.
    progressBar->setRange(0, 100);
    progressBar->setValue(0);

    const ProgressLayout::Parts p = ProgressLayout::parts(width(), type, m_dpiRatio);
    label_Title->setGeometry(p.title);
    label_Percent->setGeometry(p.percent);
    progressBar->setGeometry(p.bar);
    label_Cancel->setGeometry(p.cancel);
    label_Cancel->setAlignment(Qt::AlignCenter);
    // This visibility also decides whether a press can cancel, as mousePressEvent checks it.
    label_Cancel->setVisible(p.cancelShown);
    label_Status->setGeometry(p.status);
    label_Status->setVisible(p.statusShown);
    raise();
    activateWindow();
}

void Note_ProgressWidget2::SetValueWithPercent(int value)
{
    // The label prints the number as given, while the bar accepts it only within its range.
    label_Percent->setText(QStringLiteral("%1%").arg(value));
    progressBar->setValue(value);
}

void Note_ProgressWidget2::SetProgressValue(int value)
{
    // Leaves the percentage label untouched, for callers that report only a bar position and a
    // status.
    progressBar->setValue(value);
}

void Note_ProgressWidget2::SetStatusText(const QString& text)
{
    label_Status->setText(text);
}

void Note_ProgressWidget2::mousePressEvent(QMouseEvent* event)
{
    qDebug() << "call Note_ProgressWidget2::mousePressEvent() | pos : " << event->pos();
    // A hidden link (status types) cancels nothing.
    if (event->button() == Qt::LeftButton && !label_Cancel->isHidden() &&
        label_Cancel->geometry().contains(event->pos()))
        emit Signal_ProgressWidgetCancel();
}
