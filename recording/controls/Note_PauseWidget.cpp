#include "recording/controls/Note_PauseWidget.h"

#include "core/util/iUtil.h"
#include "recording/controls/ControlResources.h"

#include <QDebug>
#include <QEvent>
#include <QPainter>
#include <QPushButton>

Note_PauseWidget::Note_PauseWidget(QWidget* parent) : QWidget(parent)
{
    InitRecordingControlResources();
    setObjectName(QStringLiteral("Note_PauseWidget"));
    Btn_Pause = new QPushButton(this);
    Btn_Pause->setObjectName(QStringLiteral("Btn_Pause"));
    Btn_Pause->setFocusPolicy(Qt::NoFocus);
    Btn_Pause->installEventFilter(this);
    connect(Btn_Pause, &QPushButton::clicked, this, [this] {
        qDebug() << "call Note_PauseWidget | resume";
        emit Signal_Resume();
    });
}

void Note_PauseWidget::InitWidget(double dpiRatio)
{
    m_dpiRatio = dpiRatio;
    const int side = int(120 * dpiRatio);
    Btn_Pause->setFixedSize(side, side);
    Btn_Pause->setStyleSheet(QStringLiteral("QPushButton {background: transparent;border: none;}"));
    PaintButton(1);
}

void Note_PauseWidget::SetWidgetSize(int width, int height)
{
    resize(width, height);
    Btn_Pause->move(width / 2 - Btn_Pause->width() / 2, height / 2 - Btn_Pause->height() / 2);
}

void Note_PauseWidget::SetBtnImage(const QString& kind, const QString& image)
{
    if (kind == QLatin1String("Pause")) {
        const int side = int(120 * m_dpiRatio);
        emit Signal_SetBtn(Btn_Pause, image, side, side);
    }
}

void Note_PauseWidget::PaintButton(int state)
{
    const int side = Btn_Pause->width();
    const QString path = QStringLiteral(":/Record/Resume%1").arg(state);
    Btn_Pause->setIcon(QIcon(iUtil::GetSvgPixmap(path, QSize(side, side), QPoint(0, 0), QSize(side, side))));
    Btn_Pause->setIconSize(QSize(side, side));
}

bool Note_PauseWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Btn_Pause) {
        if (event->type() == QEvent::Enter)
            PaintButton(2);
        else if (event->type() == QEvent::Leave)
            PaintButton(1);
    }
    return QWidget::eventFilter(watched, event);
}

void Note_PauseWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 90));
}
