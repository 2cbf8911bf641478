#include "recording/controls/Note_FileNameWidget.h"

#include "core/language/LanguageTexts.h"
#include "recording/control/FileNameRules.h"

#include <QDateTime>
#include <QDebug>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QThread>

Note_FileNameWidget::Note_FileNameWidget(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Note_FileNameWidget"));
    resize(400, 209);
    setWindowTitle(QStringLiteral("Form"));
    label_backColor = new QLabel(this);
    label_Title = new QLabel(this);
    label_Cancel = new QLabel(this);
    lineEdit_Data = new QLineEdit(this);
    label_Ok = new QLabel(this);
    lineEdit_Data2 = new QLineEdit(this);
    label_plus = new QLabel(QStringLiteral("+"), this);
    label_filename = new QLabel(this);
    for (QLabel* l : {label_backColor, label_Title, label_Cancel, label_Ok, label_filename})
        l->setFocusPolicy(Qt::NoFocus);
    lineEdit_Data->setFocusPolicy(Qt::StrongFocus);
    lineEdit_Data->setMaxLength(100);
    lineEdit_Data2->setFocusPolicy(Qt::NoFocus);
    lineEdit_Data2->setReadOnly(true);
    lineEdit_Data2->setAlignment(Qt::AlignCenter);
    label_filename->setWordWrap(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
}

void Note_FileNameWidget::InitWidget(double d, const QVector<QString>& common,
                                     const QVector<QString>& saveNote, const QString& family, int f)
{
    const int s = f - 3;
    m_strPreviewPrefix = saveNote.value(LanguageTexts::indexOf(LangGroup::SaveNote, 716));
    lineEdit_Data->setText(QStringLiteral("Vistrel"));
    m_dpi = d;
    const QString pad = QString::number(5 * d);
    label_Title->setStyleSheet(QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(0,0,0,255);"
                                              "background-color:rgba(255,255,255,0);}")
                                   .arg(f)
                                   .arg(family));
    label_plus->setStyleSheet(
        QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";qproperty-alignment: AlignCenter;"
                       "color:#ffffff;background-color:rgba(255,255,255,0);}")
            .arg(s)
            .arg(family));
    const QString button =
        QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:#000000;background-color:rgba(255,"
                       "255,255,0); }QLabel:hover {border-style: solid;border-width: "
                       "0px;border-color: rgba(11,105,135,255);background-color:rgba(255,255,"
                       "255,77); }")
            .arg(s)
            .arg(family);
    label_Cancel->setStyleSheet(button);
    label_Ok->setStyleSheet(button);
    label_filename->setStyleSheet(
        QStringLiteral("QLabel {font: %1pt \"%2\";qproperty-alignment: 'AlignLeft | "
                       "AlignVCenter';color:#c3c3c3;background-color:rgba(255,255,255,0);}")
            .arg(s)
            .arg(family));
    lineEdit_Data->setStyleSheet(
        QStringLiteral(
            "QLineEdit {font: %1pt \"%2\";color:rgba(185,185,185,255);padding-left: %3px;border-style: "
            "solid;border-width: 2px;border-color: #ffffff;background-color:#898989; }QLineEdit:focus "
            "{font: %1pt \"%2\";color:rgba(0,0,0,255);border: 2px solid #ffffff; }")
            .arg(s)
            .arg(family, pad));
    lineEdit_Data2->setStyleSheet(
        QStringLiteral(
            "QLineEdit {font: %1pt \"%2\";color:#c3c3c3;padding-left: %3px;border-style: "
            "solid;border-width: 2px;border-color: #c3c3c3;background-color:#898989; }QLineEdit:focus "
            "{font: %1pt \"%2\";color:rgba(185,185,185,255);border: 2px solid rgb(33,159,255); }")
            .arg(s)
            .arg(family, pad));
    label_Title->setText(saveNote.value(LanguageTexts::indexOf(LangGroup::SaveNote, 702)));
    label_Cancel->setText(common.value(LanguageTexts::indexOf(LangGroup::Common, 2)));
    label_Ok->setText(common.value(LanguageTexts::indexOf(LangGroup::Common, 1)));
    label_Cancel->setAlignment(Qt::AlignCenter);
    label_Ok->setAlignment(Qt::AlignCenter);

    setGeometry(0, 0, int(400 * d), int(150 * d));
    const int W = width(), H = height();
    label_Title->setGeometry(int(15 * d), int(15 * d), int(W - 30 * d), int(24 * d));
    lineEdit_Data->setGeometry(int(15 * d), int(59 * d), int(W / 2 - 30 * d), int(30 * d));
    label_plus->setGeometry(int(lineEdit_Data->geometry().right() + 1 + 5 * d), int(59 * d), int(20 * d),
                            int(30 * d));
    lineEdit_Data2->setGeometry(int(label_plus->geometry().right() + 1 + 5 * d), int(59 * d),
                                int(W / 2 - 30 * d), int(30 * d));
    label_filename->setGeometry(int(15 * d), int(89 * d), int(W - 30 * d), int(30 * d));
    label_Cancel->setGeometry(int(W - 15 * d - 140 * d), int(H - 20 * d - 10), int(70 * d), int(20 * d));
    label_Ok->setGeometry(int(W - 15 * d - 70 * d), int(H - 20 * d - 10), int(70 * d), int(20 * d));
    label_backColor->setText(QString());
    label_backColor->setGeometry(0, 0, W, H);
    label_backColor->setStyleSheet(
        QStringLiteral("QLabel {background-color: #898989;border-radius: %1px;"
                       "border-style: solid;border-width: 1px;border-color: #c9c5c5;}")
            .arg(int(10 * d)));
    label_backColor->lower();
    connect(lineEdit_Data, &QLineEdit::textChanged, this, &Note_FileNameWidget::SetFileName,
            Qt::UniqueConnection);
}

void Note_FileNameWidget::UpdatePreview()
{
    label_filename->setText(
        filenamerules::previewText(m_strPreviewPrefix, lineEdit_Data->text(), lineEdit_Data2->text()));
}

void Note_FileNameWidget::showEvent(QShowEvent* event)
{
    qDebug() << "Note_FileNameWidget showEvent";
    QDialog::showEvent(event);
    lineEdit_Data2->setText(filenamerules::stamp(QDateTime::currentDateTime()));
    activateWindow();
    lineEdit_Data->selectAll();
    lineEdit_Data->setFocus();
    UpdatePreview();
}

void Note_FileNameWidget::hideEvent(QHideEvent* event)
{
    qDebug() << "Note_FileNameWidget hideEvent";
    QDialog::hideEvent(event);
}

void Note_FileNameWidget::SetFileName(QString)
{
    const QString clean = filenamerules::stripForbidden(lineEdit_Data->text());
    if (clean != lineEdit_Data->text())
        lineEdit_Data->setText(clean);
    UpdatePreview();
}

void Note_FileNameWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (label_Cancel->geometry().contains(event->pos()))
        Cancel();
    else if (label_Ok->geometry().contains(event->pos()))
        Confirm();
}

// Enter confirms and Escape cancels, as the two labels do.
void Note_FileNameWidget::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Confirm();
        return;
    case Qt::Key_Escape:
        Cancel();
        return;
    default:
        QDialog::keyPressEvent(event);
    }
}

void Note_FileNameWidget::Confirm()
{
    qDebug() << "Note_FileNameWidget | OK";
    lineEdit_Data->setFocus();
    emit Signal_FileName(filenamerules::composedName(lineEdit_Data->text(), lineEdit_Data2->text()));
    accept();
}

void Note_FileNameWidget::Cancel()
{
    qDebug() << "Note_FileNameWidget | Cancel";
    label_Cancel->setFocus();
    emit Signal_FileName(QString());
    reject();
}
