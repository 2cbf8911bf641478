#include "toolbar/multiwrite/Note_MultiWrite.h"
#include "ui_Note_MultiWrite.h"

#include "core/language/LanguageTexts.h"
#include "core/util/iUtil.h"

#include <QCursor>
#include <QEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QScroller>

Note_MultiWrite::Note_MultiWrite(QWidget* parent) : QWidget(parent), ui(new Ui::Note_MultiWrite)
{
    ui->setupUi(this);
}

Note_MultiWrite::~Note_MultiWrite()
{
    delete ui;
}

void Note_MultiWrite::InitWidget(double ratio, const QVector<QString>& menu, const QString& fontFamily,
                                 int fontSize)
{
    m_ratio = ratio;
    m_nFontSize = fontSize;
    m_dScrollBarWidth = 3 * ratio;
    const double r = ratio;
    const int n = fontSize;
    const QString titleStyle = iUtil::GetBoldLabelStyle(n + 3, fontFamily);
    const QString buttonStyle = iUtil::GetMenuBtnStyle(n - 3, fontFamily, 18 * r);
    m_strBackStyle = iUtil::GetFrameLabelStyle();
    auto text = [&menu](int key) { return menu.value(LanguageTexts::indexOf(LangGroup::Menu, key)); };

    ui->label_backColor->setText(QString());
    ui->label_backColor->setStyleSheet(m_strBackStyle);
    ui->label_Menu->setGeometry(int(14 * r), int(25 * r), width() - 2 * int(14 * r), int(32 * r));
    ui->label_Menu->setStyleSheet(titleStyle);
    ui->label_Menu->setText(text(813));

    const int bh = int(40 * r);
    QPushButton* buttons[] = {ui->Btn_Write2, ui->Btn_Write3, ui->Btn_Write4};
    const int keys[] = {814, 815, 816};
    for (int i = 0; i < 3; ++i) {
        buttons[i]->setGeometry(0, i * bh + 2 * i, width(), bh);
        buttons[i]->setStyleSheet(buttonStyle);
        buttons[i]->setText(text(keys[i]));
    }
    ui->Scroll_Area->setStyleSheet(
        QStringLiteral("QScrollArea {background: transparent;border-top: 0px solid rgba(130,135,144,255);}"));
    QScroller::grabGesture(ui->Scroll_Area->viewport(), QScroller::LeftMouseButtonGesture);
    ui->scrollAreaWidgetContents->setStyleSheet(QStringLiteral(".QWidget { background: transparent; }"));
    LayOut();

    connect(ui->Btn_Write2, &QPushButton::clicked, this, &Note_MultiWrite::OptWrite2);
    connect(ui->Btn_Write3, &QPushButton::clicked, this, &Note_MultiWrite::OptWrite3);
    connect(ui->Btn_Write4, &QPushButton::clicked, this, &Note_MultiWrite::OptWrite4);
    installEventFilter(this);
}

void Note_MultiWrite::LayOut()
{
    const double r = m_ratio;
    const int w = width();
    const int h = height();
    ui->label_backColor->setGeometry(0, 0, w, h);
    const int top = int(57 * r) + int(18 * r);
    ui->Scroll_Area->setGeometry(0, top, w, h - top);
    ui->Scroll_Area->setMinimumWidth(w);
    const QRect last = ui->Btn_Write4->geometry();
    ui->scrollAreaWidgetContents->setGeometry(0, 0, int(w - m_dScrollBarWidth - 2 * r),
                                              last.y() + last.height() + 20);
}

void Note_MultiWrite::OptWrite2()
{
    emit Signal_MultiWriteNum(2);
}

void Note_MultiWrite::OptWrite3()
{
    emit Signal_MultiWriteNum(3);
}

void Note_MultiWrite::OptWrite4()
{
    emit Signal_MultiWriteNum(4);
}

bool Note_MultiWrite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Resize) {
            if (m_dScrollBarWidth < 2)
                m_dScrollBarWidth = 2;
            LayOut();
        } else if (event->type() == QEvent::Enter) {
            const QPixmap cursor(QStringLiteral(":/Cursor/Menu"));
            setCursor(cursor.isNull() ? QCursor(Qt::ArrowCursor) : QCursor(cursor, 0, 0));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Note_MultiWrite::hideEvent(QHideEvent* event)
{
    ui->Scroll_Area->verticalScrollBar()->setValue(0);
    QWidget::hideEvent(event);
}
