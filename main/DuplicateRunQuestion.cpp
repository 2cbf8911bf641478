#include "main/DuplicateRunQuestion.h"

#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

bool AskLeaveRunningInstanceAlone()
{
    const QByteArray preset = qgetenv("VISTREL_DUPLICATE_RUN_ANSWER");
    if (preset == "leave")
        return true;
    if (preset == "end")
        return false;

    QMessageBox box;
    box.setWindowTitle(QStringLiteral("프로그램 중복 실행 감지"));
    box.setText(QStringLiteral("프로그램이 이미 실행되어 있거나 비정상 종료되어\n"
                               "백그라운에서 종료되지 않고 있을 수 있습니다."));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral(" 아무것도 하지 않고 이 창을 닫을래요 "));
    box.button(QMessageBox::No)->setText(QStringLiteral(" 프로그램을 종료할래요 "));
    box.setIconPixmap(QPixmap(QStringLiteral(":/Logo/Logo64")));
    box.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    return box.exec() == QMessageBox::Yes;
}
