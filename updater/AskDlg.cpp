/*
 * Shows a frameless dialog that offers a new version and turns a button press into one signal,
 * AskClicked, with an action number and a delay index. The constructor builds the widgets through
 * Ui at their unscaled size, fills in the texts and leaves colours and scaling to applyStyles. The
 * click slots are found by object name, so widget names and slot names have to match. The dialog
 * does not close itself: the receiver of AskClicked hides it.
 */
#include "updater/AskDlg.h"

#include "updater/Display.h"
#include "updater/UpdateTexts.h"
#include "updater/UpdaterConfig.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace renewel
{

using display::scaled;

// Plain pointers without initial values, so setupUi has to run before one is used. The widgets
// belong to their Qt parents, not to this struct.
struct AskDlg::Ui {
    QFrame* frame;
    QLabel* labelProduct;
    QLabel* labelCurrent;
    QLabel* labelUpdated;
    QLabel* labelFound;
    QLabel* labelAsk;
    QLabel* labelDescExecute;
    QPushButton* pushButtonYes;
    QPushButton* pushButtonClose;
    QPushButton* pushButtonLater;
    QLabel* labelDescLater;
    QPushButton* pushButtonBackground;
    QLabel* labelDescBackground;
    QLabel* labelDescYes;
    QComboBox* comboBoxLater;

    template <class W> static W* make(QWidget* parent, const char* name, int x, int y, int w, int h)
    {
        W* widget = new W(parent);
        widget->setObjectName(QLatin1String(name));
        widget->setGeometry(x, y, w, h);
        return widget;
    }

    void setupUi(QDialog* dlg)
    {
        dlg->setObjectName(QStringLiteral("AskDlg"));
        dlg->resize(620, 368);
        QFont font(QStringLiteral("맑은 고딕"));
        font.setStyleStrategy(QFont::PreferDefault);
        dlg->setFont(font);
        dlg->setModal(true);
        frame = make<QFrame>(dlg, "frame", 21, 21, 578, 326);
        frame->setFrameShape(QFrame::NoFrame);
        labelProduct = make<QLabel>(frame, "labelProduct", 20, 20, 501, 45);
        QFont bold = labelProduct->font();
        bold.setPointSize(12);
        bold.setBold(true);
        labelProduct->setFont(bold);
        labelCurrent = make<QLabel>(frame, "labelCurrent", 40, 85, 351, 24);
        labelUpdated = make<QLabel>(frame, "labelUpdated", 40, 121, 351, 24);
        labelFound = make<QLabel>(frame, "labelFound", 40, 157, 361, 24);
        labelAsk = make<QLabel>(frame, "labelAsk", 40, 193, 361, 24);
        labelDescExecute = make<QLabel>(frame, "labelDescExecute", 40, 230, 361, 24);
        pushButtonYes = make<QPushButton>(frame, "pushButtonYes", 40, 267, 498, 44);
        // Auto-default is off so that the dialog does not pick this button as the one Enter
        // presses, which would start the update by accident.
        pushButtonYes->setAutoDefault(false);
        pushButtonYes->setDefault(false);
        pushButtonClose = make<QPushButton>(frame, "pushButtonClose", 528, 15, 35, 35);
        pushButtonLater = make<QPushButton>(frame, "pushButtonLater", 220, 140, 91, 31);
        pushButtonLater->setAutoDefault(false);
        labelDescLater = make<QLabel>(frame, "labelDescLater", 320, 140, 671, 31);
        pushButtonBackground = make<QPushButton>(frame, "pushButtonBackground", 220, 180, 91, 31);
        pushButtonBackground->setAutoDefault(false);
        labelDescBackground = make<QLabel>(frame, "labelDescBackground", 320, 180, 671, 31);
        labelDescBackground->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        labelDescYes = make<QLabel>(frame, "labelDescYes", 320, 100, 671, 31);
        comboBoxLater = make<QComboBox>(frame, "comboBoxLater", 450, 230, 151, 31);
        // Has to come last: it links the on_..._clicked slots to children that already exist and
        // carry their object names. A button created after this call would stay without its slot.
        QMetaObject::connectSlotsByName(dlg);
    }
};

AskDlg::AskDlg(QWidget* parent, const AskDlgParams& params) : QDialog(parent), m_params(params), ui(new Ui)
{
    // m_texts is dereferenced here and again in applyStyles, so it must not be null. m_params
    // copies the pointer, not the texts.
    const bool rtl = m_params.m_texts->isRightToLeft;
    if (rtl)
        setLayoutDirection(Qt::RightToLeft);
    ui->setupUi(this);
    setAttribute(Qt::WA_TranslucentBackground);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowTitleHint);

    const UpdateTexts& t = *m_params.m_texts;
    setWindowTitle(t.text(13));
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->pushButtonBackground, ui->labelDescBackground, ui->comboBoxLater,
                                         ui->pushButtonLater, ui->labelDescYes, ui->labelDescLater})
        w->hide();

    // Left to right, a description follows its button and starts with a colon; right to left it
    // gets no separator.
    const QString sep = rtl ? QString() : QStringLiteral(": ");
    ui->labelProduct->setText(m_params.title);
    ui->labelCurrent->setText(QStringLiteral("%1: %2").arg(t.text(14), m_params.currentVersion));
    ui->labelUpdated->setText(QStringLiteral("%1: %2").arg(t.text(15), m_params.newVersion));
    ui->labelFound->setText(t.text(34));
    ui->labelDescExecute->setText(t.text(37).arg(m_params.productName));
    ui->pushButtonYes->setText(t.text(13));
    ui->pushButtonLater->setText(t.text(18));
    ui->labelDescLater->setText(sep + t.text(21));
    ui->pushButtonBackground->setText(t.text(17));
    ui->labelDescBackground->setText(sep + t.text(20));
    ui->labelDescYes->setText(sep + t.text(19));
    // The position of an entry is its meaning: AutoUpdateDlg::AskClicked takes index 0 as no
    // delay, 1 as one day, 2 as seven days and 3 as one month. Texts 9 to 12 have to keep that
    // order.
    for (unsigned i = 9; i <= 12; ++i)
        ui->comboBoxLater->addItem(t.text(i));

    applyStyles();
}

AskDlg::~AskDlg()
{
    // Frees only the struct of pointers; the child widgets are deleted afterwards by the base
    // class destructor.
    delete ui;
}

void AskDlg::applyStyles()
{
    const double s = display::scale();
    display::styleDialogFrame(this, ui->frame, s);

    const QString label = QStringLiteral(
        "QLabel {background-color: transparent; border-width: 0px; color: %1; font-size: %2pt;}");
    // Each arg() fills the lowest-numbered placeholder still left, so the colour has to go in
    // first as %1 and the size second as %2.
    ui->labelProduct->setStyleSheet(label.arg(QStringLiteral("#ffffff")).arg(scaled(17, s)));
    ui->labelCurrent->setStyleSheet(label.arg(QStringLiteral("#b7b7b7")).arg(scaled(10, s)));
    ui->labelUpdated->setStyleSheet(label.arg(QStringLiteral("#b7b7b7")).arg(scaled(10, s)));
    ui->labelFound->setStyleSheet(label.arg(QStringLiteral("#b7b7b7")).arg(scaled(9, s)));
    ui->labelDescExecute->setStyleSheet(label.arg(QStringLiteral("#b7b7b7")).arg(scaled(9, s)));

    ui->labelAsk->setStyleSheet(
        QStringLiteral("QLabel {background-color: transparent; border-width: 0px; color: "
                       "#ffffff; text-decoration: none; font-size: %1pt;}")
            .arg(scaled(9, s)));
    // Both values go in through one arg() call, which makes a single pass: a sequence such as %20
    // in the address is not taken for a placeholder. Escaping keeps quotes and angle brackets in
    // the values from ending the attribute or the tag.
    ui->labelAsk->setText(
        QStringLiteral("<a style=color:#ffffff; href=\"%1/\">%2</a>")
            .arg(config::updateHistoryUrl().toHtmlEscaped(), m_params.m_texts->text(35).toHtmlEscaped()));
    ui->labelAsk->setTextFormat(Qt::RichText);
    ui->labelAsk->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse |
                                          Qt::LinksAccessibleByKeyboard);
    ui->labelAsk->setOpenExternalLinks(true);
    ui->labelAsk->setFocusPolicy(Qt::NoFocus);
    ui->labelAsk->hide();

    // Grey text on grey reads as switched off: the button that starts the
    // update looks live, and only a disabled one looks grey.
    ui->pushButtonYes->setStyleSheet(
        QStringLiteral(
            "QPushButton {font-size: %1pt;Text-align: center;color: #ffffff;border-radius: "
            "%2px;border-style: solid;border-width: 0px;border-color: rgba(0,0,0,0);background-color: "
            "#0a64dc;}QPushButton:hover {background-color: #2b7bea;}QPushButton:pressed {background-color: "
            "#0851b3;}QPushButton:disabled {color: #8c8c8c;background-color: #5a5a5a;}")
            .arg(scaled(10, s))
            .arg(scaled(5, s)));
    ui->pushButtonYes->setCursor(Qt::PointingHandCursor);
    ui->pushButtonClose->setStyleSheet(QStringLiteral("QPushButton {background:transparent;}"));
    const QPixmap close =
        display::svgPixmap(QStringLiteral(":/Button/Close"), QSize(scaled(35, s), scaled(35, s)));
    ui->pushButtonClose->setIcon(QIcon(close));
    ui->pushButtonClose->setIconSize(close.size());

    for (QWidget* w : std::initializer_list<QWidget*>{ui->labelProduct, ui->labelFound, ui->labelCurrent,
                                                      ui->labelUpdated, ui->labelAsk, ui->labelDescExecute,
                                                      ui->labelDescYes, ui->labelDescLater})
        display::scaleGeometry(w, s, true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{ui->pushButtonYes, ui->pushButtonLater, ui->pushButtonClose})
        display::scaleGeometry(w, s, false);
}

void AskDlg::on_pushButtonYes_clicked()
{
    // Action 0 is "update now"; -1 says that no delay was chosen.
    emit AskClicked(0, -1);
}

void AskDlg::on_pushButtonBackground_clicked()
{
    emit AskClicked(1, -1);
}

void AskDlg::on_pushButtonLater_clicked()
{
    // The one action that carries a delay: the index of the entry in the combo box, filled in the
    // constructor.
    emit AskClicked(2, ui->comboBoxLater->currentIndex());
}

void AskDlg::on_pushButtonClose_clicked()
{
    // Action 3 lands in the receiver's default branch, which ends the run and leaves the saved
    // settings as they are.
    emit AskClicked(3, -1);
}

// Keys that reach the dialog are dropped. QDialog would otherwise take Esc as a rejection and hide
// the dialog without AskClicked, and the updater would go on waiting for an answer.
void AskDlg::keyPressEvent(QKeyEvent*) {}

void AskDlg::closeEvent(QCloseEvent* event)
{
    // A close request from the window system leaves the dialog open, so the user gets out only
    // through a button that emits AskClicked. Calls to hide() and deletion still work.
    event->ignore();
}

} // namespace renewel
