#include "popups/menus/widgets/Note_RedoWidget.h"
#include "ui_Note_RedoWidget.h"

#include "popups/PopupScale.h"
#include "popups/menus/widgets/MenuResources.h"
#include "toolbar/BarButtonStyle.h"

#include <QEvent>

namespace
{
const QString kRedo = QStringLiteral("Redo");
} // namespace

Note_RedoWidget::Note_RedoWidget(QWidget* parent) : ToolPopup(parent), ui(new Ui::Note_RedoWidget)
{
    initPopupMenuResources();
    ui->setupUi(this);
    keepFormGeometry();
    ui->Btn_Redo->setAttribute(Qt::WA_Hover);
    ui->Btn_Redo->installEventFilter(this);
}

Note_RedoWidget::~Note_RedoWidget()
{
    delete ui;
}

void Note_RedoWidget::InitWidget(double ratio, int nInstanceNum)
{
    m_nInstanceNum = nInstanceNum;
    m_ratio = ratio;
    m_nBtnWidth = m_nBtnHeight = PopupScale::px(40, ratio);
    applyFormGeometry(ratio);
    ui->label_Bar->setStyleSheet(PopupScale::labelBarStyle(PopupScale::Panel::Dark, ratio));
    connect(ui->Btn_Redo, &QPushButton::clicked, this, &Note_RedoWidget::OptRedo);
}

void Note_RedoWidget::SetButtonDatas(const QVector<QString>& hints)
{
    InsertBtnImageInfo(kRedo, QStringLiteral("MainBtn"), kRedo, hints.value(76));
    paint(PopupButtonTable::Normal);
}

void Note_RedoWidget::paint(int state)
{
    // The main buttons' pictures may be raster files; the bars' painter
    // handles both kinds.
    BarButtons::SetBtnStyle(buttonTable().rows(), m_ratio, ui->Btn_Redo, m_nBtnWidth, m_nBtnHeight, kRedo,
                            state);
}

void Note_RedoWidget::OptRedo()
{
    emit Signal_Redo();
}

bool Note_RedoWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Btn_Redo) {
        if (event->type() == QEvent::HoverEnter)
            paint(PopupButtonTable::Hover);
        else if (event->type() == QEvent::HoverLeave)
            paint(PopupButtonTable::Normal);
    }
    return QWidget::eventFilter(watched, event);
}
