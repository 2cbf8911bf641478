/*
 * Asks for a yes or no before an account is deleted and keeps the answer in m_is_delete_account.
 * InitWidget sizes, styles and fills the dialog for one screen ratio, and the two button slots
 * record the choice and end the dialog. InitWidget has to run before the dialog is shown, as the
 * constructor sets neither texts nor geometry.
 */
#include "online/account/DeleteAccountWidget.h"
#include "ui_DeleteAccountWidget.h"

#include <QDebug>
#include <cmath>

DeleteAccountWidget::DeleteAccountWidget(QWidget* parent) : QDialog(parent), ui(new Ui::DeleteAccountWidget)
{
    ui->setupUi(this);
    m_is_delete_account = false;
}

DeleteAccountWidget::~DeleteAccountWidget()
{
    delete ui;
}

void DeleteAccountWidget::InitWidget(double r, const QVector<QString>& messageTexts)
{
    qDebug() << "call DeleteAccountWidget::InitWidget | ratio : " << r;
    m_dpiRatio = r;
    // Cleared here as well as in the constructor, so a dialog prepared again does not start with
    // an earlier yes.
    m_is_delete_account = false;
    auto k = [r](double v) { return int(v * r); };
    // The list starts at key 100, so key 197 reads index 97; value() gives an empty string when
    // the index is out of range.
    auto msg = [&messageTexts](int key) { return messageTexts.value(key - 100); };
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setObjectName(QStringLiteral("DELETE_ACCOUNT_WIDGET"));
    setStyleSheet(QStringLiteral("QWidget#DELETE_ACCOUNT_WIDGET {background-color:rgb(202,202,202);}"));
    resize(k(450), k(230));
    const QString font = QStringLiteral("Malgun Gothic");
    const QString labelStyle = QStringLiteral("QLabel {background: transparent;color:rgb(0,0,0);font: %1px \"%2\"; "
                                              "font-weight: bold;}")
                                   .arg(QString::number(16 * r, 'g', 6), font);
    // Last pixel row inside the widget. At ratio 1 the first label ends at 30 + 20 - 1 = 49, so
    // the second starts at 52.
    auto bottom = [](QWidget* w) { return w->y() + w->height() - 1; };
    for (QLabel* l : {ui->m_lbl_msg1, ui->m_lbl_msg2, ui->m_lbl_msg3})
        l->setStyleSheet(labelStyle);
    ui->m_lbl_msg1->setGeometry(k(20), k(30), k(450), k(20));
    ui->m_lbl_msg2->setGeometry(k(20), int(bottom(ui->m_lbl_msg1) + 3 * r), k(450), 2 * k(20));
    ui->m_lbl_msg3->setGeometry(k(20), int(bottom(ui->m_lbl_msg2) + 30 * r), k(450), k(20));
    ui->m_lbl_msg1->setText(msg(197));
    ui->m_lbl_msg2->setText(msg(198));
    ui->m_lbl_msg3->setText(msg(199));
    const QString buttonStyle =
        QStringLiteral("QPushButton {background: transparent;color:rgb(0,0,0);font: %1px \"%2\"; font-weight: bold;"
                       "border: %3px solid rgb(0,0,0);}}")
            .arg(int(std::ceil(16 * r)))
            .arg(font)
            .arg(k(3));
    const int b = k(160);
    // Left edge of a centred button; at ratio 1 it is 225 - 80 = 145, which puts the buttons at 25
    // and 265.
    const int c = width() / 2 - b / 2;
    const int y = int(bottom(ui->m_lbl_msg3) + 30 * r);
    for (QPushButton* p : {ui->m_btn_delete, ui->m_btn_cancel})
        p->setStyleSheet(buttonStyle);
    ui->m_btn_delete->setGeometry(c - k(120), y, b, k(40));
    ui->m_btn_cancel->setGeometry(c + k(120), y, b, k(40));
    ui->m_btn_delete->setText(msg(200));
    ui->m_btn_cancel->setText(msg(201));
    // UniqueConnection keeps a repeated InitWidget from running the slots twice per click.
    connect(ui->m_btn_delete, &QPushButton::clicked, this, &DeleteAccountWidget::slot_btnDelete, Qt::UniqueConnection);
    connect(ui->m_btn_cancel, &QPushButton::clicked, this, &DeleteAccountWidget::slot_btnCancel, Qt::UniqueConnection);
}

void DeleteAccountWidget::slot_btnDelete()
{
    qDebug() << "call slot_btnDelete";
    m_is_delete_account = true;
    accept();
}

void DeleteAccountWidget::slot_btnCancel()
{
    qDebug() << "call slot_btnCancel";
    m_is_delete_account = false;
    close();
}
