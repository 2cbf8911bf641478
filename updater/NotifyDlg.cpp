/*
 * Builds a frameless notice of fixed size with the product line, both versions and one OK button.
 * Ui places the widgets at unscaled coordinates; the constructor then fills in the texts, applies
 * font and scale, and freezes the size, in that order. The dialog does not close itself: OK only
 * emits NotifyClicked, and the receiver decides what follows.
 */
#include "updater/NotifyDlg.h"

#include "updater/Display.h"
#include "updater/UpdateTexts.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace renewel
{

// The widgets are children of the dialog, which deletes them; this struct only points at them.
struct NotifyDlg::Ui {
    QLabel* labelProduct;
    QLabel* labelFound;
    QLabel* labelCurrent;
    QLabel* labelUpdated;
    QLabel* labelAsk;
    QPushButton* pushButtonOK;

    // A pt of 0 keeps the point size the font already has.
    static QLabel* label(QWidget* parent, const char* name, int x, int y, int w, int h, bool bold, int pt = 0)
    {
        auto* l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        l->setGeometry(x, y, w, h);
        QFont f = l->font();
        f.setBold(bold);
        if (pt > 0)
            f.setPointSize(pt);
        l->setFont(f);
        return l;
    }

    void setupUi(QDialog* dlg)
    {
        dlg->setObjectName(QStringLiteral("NotifyDlg"));
        dlg->resize(511, 285);
        dlg->setFont(QFont(QStringLiteral("맑은 고딕")));
        dlg->setModal(false);
        labelProduct = label(dlg, "labelProduct", 20, 20, 691, 16, true, 12);
        labelFound = label(dlg, "labelFound", 20, 60, 361, 16, true);
        labelCurrent = label(dlg, "labelCurrent", 30, 90, 351, 16, false);
        labelUpdated = label(dlg, "labelUpdated", 30, 120, 351, 16, false);
        labelAsk = label(dlg, "labelAsk", 20, 170, 361, 16, true);
        pushButtonOK = new QPushButton(dlg);
        pushButtonOK->setObjectName(QStringLiteral("pushButtonOK"));
        pushButtonOK->setGeometry(210, 230, 91, 31);
        // Links on_pushButtonOK_clicked to the child whose object name is pushButtonOK. It has to
        // run after that child exists, and renaming either one breaks the link.
        QMetaObject::connectSlotsByName(dlg);
    }
};

NotifyDlg::NotifyDlg(QWidget* parent, const NotifyDlgParams& params)
    : QDialog(parent), m_params(params), ui(new Ui)
{
    // m_texts is null by default and is read here at once, so the caller must have set it.
    if (m_params.m_texts->isRightToLeft)
        setLayoutDirection(Qt::RightToLeft);
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);

    const UpdateTexts& t = *m_params.m_texts;
    setWindowTitle(t.text(13));
    ui->labelProduct->setText(m_params.productLine);
    ui->labelFound->setText(t.text(31));
    // Both arguments go in at one pass, so a percent sign inside a text or version is not taken
    // for a placeholder.
    ui->labelCurrent->setText(QStringLiteral("- %1: %2").arg(t.text(14), m_params.currentVersion));
    ui->labelUpdated->setText(QStringLiteral("- %1: %2").arg(t.text(15), m_params.newVersion));
    ui->labelAsk->setText(t.text(32));
    ui->pushButtonOK->setText(QStringLiteral("OK"));

    const double s = display::scale();
    display::applyUiFont(this);
    for (QWidget* w : std::initializer_list<QWidget*>{ui->labelProduct, ui->labelFound, ui->labelCurrent,
                                                      ui->labelUpdated, ui->labelAsk})
        display::scaleGeometry(w, s, true);
    display::scaleGeometry(ui->pushButtonOK, s, false);
    // There is no layout, so the size comes from the children's geometry. It must therefore follow
    // the scaling, and the centring below needs the final width.
    adjustSize();
    setFixedSize(size());
    // The shift is the wanted x minus the present x. With a width of 500 and a button 100 wide at
    // x 210, it is 250 - 50 - 210 = -10.
    display::moveWidgetBy(ui->pushButtonOK,
                          width() / 2 - ui->pushButtonOK->width() / 2 - ui->pushButtonOK->x());
}

NotifyDlg::~NotifyDlg()
{
    delete ui;
}

void NotifyDlg::on_pushButtonOK_clicked()
{
    emit NotifyClicked();
}

// Left empty so that QDialog does not turn Escape into a reject or Enter into a click on the
// default button.
void NotifyDlg::keyPressEvent(QKeyEvent*) {}

void NotifyDlg::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps the dialog open when the window system asks it to close.
    event->ignore();
}

} // namespace renewel
