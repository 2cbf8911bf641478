#include "panels/Note_BgWidget_Disp_Rotate.h"

#include "core/language/LanguageTexts.h"
#include "panels/backdrops/Backdrops.h"

#include <QDebug>
#include <QLabel>
#include <QMouseEvent>

Note_BgWidget_Disp_Rotate::Note_BgWidget_Disp_Rotate(QWidget* parent) : QWidget(parent)
{
    label_backColor = new QLabel(this);
    label_backColor->setObjectName(QStringLiteral("label_backColor"));
    label_backColor->setStyleSheet(DarkBackdropStyle());
    label_backColor->setGeometry(rect());
    label_Text = new QLabel(QStringLiteral("rotate_text"), this);
    label_Text->setObjectName(QStringLiteral("label_Text"));
    label_Text->setAlignment(Qt::AlignCenter);
}

void Note_BgWidget_Disp_Rotate::InitWidget(double, QVector<QString> messages, const QString& fontFamily,
                                           int fontSize)
{
    const QSize parentSize = parentWidget() ? parentWidget()->size() : size();
    const int pw = parentSize.width();
    const int ph = parentSize.height();
    label_Text->setGeometry(pw / 3, ph / 3, pw / 3, ph / 3);
    label_Text->setStyleSheet(
        QStringLiteral(
            "QLabel {font: %1pt \"%2\";color:rgba(0,0,0,255);background-color: rgba(181, 190, 200, "
            "255);border-width: 1px;border-color: black;}")
            .arg(fontSize)
            .arg(fontFamily));
    label_Text->setText(messages.value(LanguageTexts::indexOf(LangGroup::Messages, 187)));
}

void Note_BgWidget_Disp_Rotate::SetDispRotate(int width, int height)
{
    qDebug() << "DispRotate" << width << height;
    label_backColor->setGeometry(0, 0, width, height);
    const int textWidth = width / 2 + 100;
    label_Text->setGeometry(width / 2 - textWidth / 2, height / 2 - 50, textWidth, 100);
}

void Note_BgWidget_Disp_Rotate::mousePressEvent(QMouseEvent* event)
{
    // The cover keeps presses from reaching the board beneath it.
    event->accept();
}
