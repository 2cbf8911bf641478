#include "popups/capture/Note_CaptureFloatingWidgetNew.h"

#include "popups/PopupScale.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

// A static library registers its pictures by hand.
static void initResources()
{
    static const bool done = [] {
        Q_INIT_RESOURCE(popup_capture);
        return true;
    }();
    Q_UNUSED(done)
}

Note_CaptureFloatingWidgetNew::Note_CaptureFloatingWidgetNew(QWidget* parent) : QWidget(parent)
{
    initResources();
    setObjectName(QStringLiteral("Note_CaptureFloatingWidgetNew"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_TranslucentBackground);
    auto* back = new QLabel(this);
    back->setObjectName(QStringLiteral("label_Bar"));
    auto makeButton = [this](const char* name, const char* icon) {
        auto* b = new QPushButton(this);
        b->setObjectName(QLatin1String(name));
        b->setFocusPolicy(Qt::NoFocus);
        b->setFlat(true);
        b->setIcon(QIcon(QStringLiteral(":/Capture/%1").arg(QLatin1String(icon))));
        b->setCursor(Qt::ArrowCursor);
        return b;
    };
    m_btnAll = makeButton("Btn_AllCapture", "AllCapture1");
    m_btnArea = makeButton("Btn_AreaCapture", "AreaCapture1");
    m_btnImport = makeButton("Btn_CaptureImport", "CaptureImport1");
    auto makeBadge = [this](const char* name) {
        auto* l = new QLabel(this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(QStringLiteral("QLabel {background-color: rgb(230, 40, 40); color: white;"
                                        " border-radius: 8px; font-weight: bold;}"));
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->hide();
        return l;
    };
    m_badgeAll = makeBadge("label_AllCount");
    m_badgeArea = makeBadge("label_AreaCount");
    connect(m_btnAll, &QPushButton::clicked, this, &Note_CaptureFloatingWidgetNew::Signal_AllCapture);
    connect(m_btnArea, &QPushButton::clicked, this, &Note_CaptureFloatingWidgetNew::Signal_AreaCapture);
    connect(m_btnImport, &QPushButton::clicked, this, &Note_CaptureFloatingWidgetNew::Signal_CaptureImport);
}

void Note_CaptureFloatingWidgetNew::InitWidget(double dpiRatio, int, int, const QVector<QString>*)
{
    const int b = PopupScale::px(40, dpiRatio);
    const int gap = PopupScale::px(10, dpiRatio);
    const int badge = PopupScale::px(16, dpiRatio);
    resize(gap + 3 * (b + gap), b + 2 * gap);
    if (auto* back = findChild<QLabel*>(QStringLiteral("label_Bar"))) {
        back->setGeometry(0, 0, width(), height());
        back->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Older, dpiRatio));
        back->lower();
    }
    int x = gap;
    for (QPushButton* btn : {m_btnAll, m_btnArea, m_btnImport}) {
        btn->setGeometry(x, gap, b, b);
        btn->setIconSize(QSize(b, b));
        x += b + gap;
    }
    m_badgeAll->setGeometry(m_btnAll->geometry().right() - badge + 4, gap - 4, badge, badge);
    m_badgeArea->setGeometry(m_btnArea->geometry().right() - badge + 4, gap - 4, badge, badge);
}

void Note_CaptureFloatingWidgetNew::showCount(QLabel* badge, int counter)
{
    badge->setText(QString::number(counter));
    badge->setVisible(counter > 0);
    if (counter > 0)
        badge->raise();
}

void Note_CaptureFloatingWidgetNew::ChangeAllCaptureCounter(int counter)
{
    showCount(m_badgeAll, counter);
}

void Note_CaptureFloatingWidgetNew::ChangeAreaCaptureCounter(int counter)
{
    showCount(m_badgeArea, counter);
}

void Note_CaptureFloatingWidgetNew::Init_CaptureCounter()
{
    m_badgeAll->setText(QStringLiteral("0"));
    m_badgeArea->setText(QStringLiteral("0"));
    m_badgeAll->hide();
    m_badgeArea->hide();
}
