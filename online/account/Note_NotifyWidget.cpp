/*
 * Styles a message card and arranges it in one of two layouts, then reports the click on its
 * button. InitWidget comes first: it keeps the font and ratio that OptSetWidget computes sizes and
 * one style from. OptSetWidget sets the card's own geometry, places the children by the resulting
 * size and shows or hides those the layout needs. The card does not close itself; OptOK emits
 * Signal_NotifyClose and leaves the rest to whoever is connected.
 */
#include "online/account/Note_NotifyWidget.h"
#include "ui_Note_NotifyWidget.h"

#include "core/util/iUtil.h"

#include <QDebug>

Note_NotifyWidget::Note_NotifyWidget(QWidget* parent) : QWidget(parent), ui(new Ui::Note_NotifyWidget)
{
    ui->setupUi(this);
}

Note_NotifyWidget::~Note_NotifyWidget()
{
    delete ui;
}

// May be called again to restyle the card; geometry changes only with the next OptSetWidget.
void Note_NotifyWidget::InitWidget(double dpiRatio, const QStringList& commonTexts, const QString& fontFamily,
                                   int fontSize)
{
    m_nFontSize = fontSize;
    m_strFont = fontFamily;
    m_dpiRatio = dpiRatio;
    const int s = m_nFontSize - 3;
    ui->label_backColor->setText(QString());
    ui->label_backColor->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgb(255, 255, 255);border-radius: 10; border: 2px solid rgb(0,0,0);}"));
    ui->label_Title->setStyleSheet(
        QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(19,181,230,255);background-color:rgba(255, 255, 255, 0);}")
            .arg(s)
            .arg(m_strFont));
    ui->line->setStyleSheet(QStringLiteral("QFrame {color:rgba(198, 198, 198, 255);}"));
    ui->Btn_OK->setStyleSheet(iUtil::GetRedRoundBtnStyle(s, m_strFont));
    const QString msg =
        QStringLiteral("QLabel {font: %1pt \"%2\";color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
            .arg(s)
            .arg(m_strFont);
    for (QLabel* l : {ui->label_Message1, ui->label_Message2, ui->label_Message3})
        l->setStyleSheet(msg);
    ui->info_frame->setStyleSheet(QStringLiteral("border-image: url(:/Login/Success);"));
    // Entry 0 of the common texts labels the button; an empty list leaves it blank.
    ui->Btn_OK->setText(commonTexts.value(0));
    // Guards against a second connection, which would emit Signal_NotifyClose twice for one click.
    if (!m_bConnected) {
        m_bConnected = true;
        connect(ui->Btn_OK, &QPushButton::clicked, this, &Note_NotifyWidget::OptOK);
    }
}

// The meaning of the strings depends on the type. Type 0 takes s1 as title and s2 to s4 as the
// three lines. Type 5 takes s1 as title, s3 as the headline under the picture and s2 as the longer
// text below. Another type only moves the title and line to fit the present width.
void Note_NotifyWidget::OptSetWidget(int type, int centreX, int centreY, const QString& s1, const QString& s2,
                                     const QString& s3, const QString& s4, const QString&)
{
    const double r = m_dpiRatio;
    // Each value is cut to a whole pixel on its own: 58 at ratio 1.25 is 72.5 and becomes 72.
    auto rect = [](double x, double y, double w, double h) { return QRect(int(x), int(y), int(w), int(h)); };
    // The message lines wrap: the language's sentences are longer than one
    // line of these popups.
    for (QLabel* l : {ui->label_Message1, ui->label_Message2})
        l->setWordWrap(true);
    if (type == 0) {
        // Half of 440 by 268 is taken off the centre: at ratio 1 and centre (600, 400) the corner
        // is (380, 266).
        setGeometry(rect(centreX - 220 * r, centreY - 134 * r, 440 * r, 268 * r));
        const int W = width(), H = height();
        ui->label_backColor->setGeometry(0, 0, W, H);
        // At ratio 1 the first two lines fill 58 to 100 and 100 to 142, the third 146 to 174, and
        // the button starts at 195. A taller line needs everything below it moved.
        ui->label_Message1->setGeometry(rect(46 * r, 58 * r, W - 92 * r, 42 * r));
        ui->label_Message2->setGeometry(rect(46 * r, 100 * r, W - 92 * r, 42 * r));
        ui->label_Message3->setGeometry(rect(46 * r, 146 * r, W - 92 * r, 28 * r));
        ui->Btn_OK->setGeometry(rect(64 * r, 195 * r, W - 128 * r, 44 * r));
        ui->label_Title->setText(s1);
        ui->label_Message1->setText(s2);
        ui->label_Message2->setText(s3);
        ui->label_Message3->setText(s4);
        // The third line is set in bold here, over the normal weight it got in InitWidget.
        ui->label_Message3->setStyleSheet(
            QStringLiteral("QLabel {font: 75 bold %1pt \"%2\";color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}")
                .arg(m_nFontSize - 3)
                .arg(m_strFont));
        ui->label_Message3->setAlignment(Qt::AlignCenter);
        ui->info_frame->hide();
        ui->label_Message4->hide();
        for (QLabel* l : {ui->label_Message1, ui->label_Message2, ui->label_Message3})
            l->show();
    } else if (type == 5) {
        qDebug() << "Note_NotifyWidget::OptSetWidget | BBB";
        setGeometry(rect(centreX - 190 * r, centreY - 175 * r, 380 * r, 350 * r));
        const int W = width(), H = height();
        ui->label_backColor->setGeometry(0, 0, W, H);
        ui->info_frame->setGeometry(rect(0, 62 * r, 87 * r, 69 * r));
        // Centred from the width the picture really got: at ratio 1 that is 190 - 43 = 147. The y
        // set just before is kept.
        ui->info_frame->move(W / 2 - ui->info_frame->width() / 2, ui->info_frame->y());
        ui->label_Message1->setGeometry(rect(24 * r, 140 * r, W - 48 * r, 28 * r));
        ui->label_Message2->setGeometry(rect(24 * r, 172 * r, W - 48 * r, 64 * r));
        ui->Btn_OK->setGeometry(rect(44 * r, 270 * r, W - 88 * r, 44 * r));
        ui->label_Title->setText(s1);
        ui->label_Message1->setText(s3);
        ui->label_Message1->setAlignment(Qt::AlignCenter);
        // The title is put into the text only where it has a %1; arg() on a string without a place
        // marker would print a warning.
        ui->label_Message2->setText(s2.contains(QLatin1String("%1")) ? s2.arg(s1) : s2);
        // Aligned to the top so that a short text stays close to the headline instead of floating
        // in its 64 pixel high box.
        ui->label_Message2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        ui->info_frame->show();
        ui->label_Message1->show();
        ui->label_Message2->show();
        ui->label_Message3->hide();
        ui->label_Message4->hide();
    }
    const int W = width();
    ui->label_Title->setGeometry(rect(16 * r, 13 * r, W - 32 * r, 23 * r));
    ui->line->setGeometry(0, int(47 * r), W, int(r));
}

void Note_NotifyWidget::OptOK()
{
    emit Signal_NotifyClose();
}
