// The developer tools of the main window: the switches, the debug overlay, the
// master-mode dialog and the event monitor.

#include "mainwindow/Note_MainDialog.h"
#include "ui_Note_MainDialog.h"

#include "core/diagnostics/DebugOverlay.h"
#include "core/diagnostics/MonitorTables.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/diagnostics/widgets/MasterModedlg.h"
#include "mainwindow/diagnostics/widgets/MonitoringDlg.h"
#include "online/info/Note_InfoWidget.h"

#include <QCheckBox>
#include <QDebug>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QThread>

namespace
{

const char kDebugTextSheet[] =
    "QLabel {font: 75 bold 9pt Gulim;color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}";
const char kDebugCheckSheet[] =
    "QCheckBox {font: 75 bold 9pt Gulim;color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}";
const char kDebugButtonSheet[] = "QPushButton {font: 75 bold 9pt Gulim;}";
// Selected items get the same transparent background as the others, so a click in the list does
// not paint a bar over the text.
const char kDebugListSheet[] =
    "QListWidget {font: 75 bold 9pt Gulim;color:rgba(0,0,0,255);background-color:rgba(255,255,255,0);}"
    "QListWidget::item {background-color:rgba(255,255,255,0);}"
    "QListWidget::item:selected {background-color:rgba(255,255,255,0);}";

} // namespace

// The switch has to be stored before the overlay call, because SetDebugOverlay takes no argument
// and reads the state back from m_settings.
void Note_MainDialog::OptDebug(bool on)
{
    qDebug() << "call OptDebug |" << on;
    m_settings.setDebugMode(on);
    SetDebugOverlay();
}

void Note_MainDialog::OptColl(bool on)
{
    m_settings.setCollaboPacket(on);
}

void Note_MainDialog::OptCursor(bool on)
{
    m_settings.setCursorImg(on);
    // Off only clears the flag: the label keeps its picture and visibility.
    if (on && m_cursor_img_label) {
        m_cursor_img_label->setPixmap(QPixmap(QStringLiteral(":/Cursor/pen")));
        m_cursor_img_label->setAlignment(Qt::AlignCenter);
    }
}

void Note_MainDialog::OptInterpolation(bool on)
{
    m_settings.setInterpolation(on);
}

void Note_MainDialog::OptAntialiasing(bool on)
{
    m_settings.setAntialiasing(on);
}

// Brings the overlay in line with the debug switch, in both directions. Off hides the lists,
// buttons and check boxes and deletes the labels; on builds the labels anew and places everything
// for the present window size and DPI ratio. It may be called again while on, since old labels are
// deleted before new ones are made.
void Note_MainDialog::SetDebugOverlay()
{
    QListWidget* lists[] = {ui->listWidget_logwindow, ui->listWidget_logwindow2};
    QWidget* buttons[] = {ui->btn_test_7, ui->btn_test_8, ui->btn_test_9, ui->btn_test_10_ListClear};
    QWidget* checks[] = {ui->CK_LogWindow, ui->CK_LogWindow1, ui->CK_LogWindow2};
    if (!m_settings.switches().m_bDebugMode) {
        setMouseTracking(false);
        for (QWidget* w : lists)
            w->hide();
        for (QWidget* w : buttons)
            w->hide();
        for (QWidget* w : checks)
            w->hide();
        // The labels are held in QPointers, which turn null when the label is deleted. A second
        // call with the switch off therefore deletes null, which does nothing, and DebugPenPos
        // finds no label and returns.
        for (QPointer<QLabel>& label : m_debug_pen_labels)
            delete label.data();
        delete m_debug_pos_label.data();
        delete m_debug_gpos_label.data();
        return;
    }
    const double r = dpiRatio;
    const int W = width();
    const int H = height();
    // With tracking on, Qt delivers mouse moves even while no button is pressed.
    setMouseTracking(true);
    // Each list becomes a frameless tool window of its own.
    for (QListWidget* list : lists) {
        list->setAttribute(Qt::WA_TranslucentBackground);
        list->setStyleSheet(QStringLiteral("background-color: rgba(0,0,0,50)"));
        // Changing the window flags hides a widget in Qt, so the lists need the show() calls at
        // the end even if they were visible before.
        list->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    }
    lists[0]->setGeometry(debugoverlay::logList1Rect(W, H, r));
    lists[1]->setGeometry(debugoverlay::logList2Rect(W, H, r));
    for (QPointer<QLabel>& label : m_debug_pen_labels) {
        delete label.data();
        label = new QLabel(this);
        // Pen labels start hidden; DebugPenPos shows one when its pointer sends action 1.
        label->hide();
    }
    delete m_debug_pos_label.data();
    delete m_debug_gpos_label.data();
    m_debug_pos_label = new QLabel(this);
    m_debug_gpos_label = new QLabel(this);
    m_debug_font = QFont(QStringLiteral("Arial"), 12);
    for (int i = 0; i < debugoverlay::kPointers; ++i) {
        QPalette& p = m_debug_palettes[i];
        p.setColor(QPalette::All, QPalette::Window, QColor(200, 200, 200, 200));
        p.setColor(QPalette::All, QPalette::WindowText, debugoverlay::pointerColor(i));
        // A label does not paint its palette's Window colour unless it fills its background, so
        // without this the grey plate behind the text would be missing.
        m_debug_pen_labels[i]->setAutoFillBackground(true);
        m_debug_pen_labels[i]->setPalette(p);
        m_debug_pen_labels[i]->setFont(m_debug_font);
    }
    // The bare 10 does not scale with r. At r = 1 the two position labels start at y 50 and 65 and
    // the two buttons below at 112 and 158; at r = 1.5 the first label starts at 45 + 10 + 15 =
    // 70.
    m_debug_pos_label->setGeometry(int(10 * r), int(30 * r + 10 + 10 * r), int(200 * r), int(30 * r));
    m_debug_gpos_label->setGeometry(int(10 * r), int(30 * r + 10 + 25 * r), int(200 * r), int(30 * r));
    ui->btn_test_9->setGeometry(int(10 * r), int(2 * (36 * r + 10) + 20 * r), int(200 * r), int(36 * r));
    ui->btn_test_10_ListClear->setGeometry(int(10 * r), int(3 * (36 * r + 10) + 20 * r), int(200 * r),
                                           int(36 * r));
    m_debug_pos_label->setStyleSheet(QLatin1String(kDebugTextSheet));
    m_debug_gpos_label->setStyleSheet(QLatin1String(kDebugTextSheet));
    for (QListWidget* list : lists)
        list->setStyleSheet(list->styleSheet() + QLatin1String(kDebugListSheet));
    for (QWidget* w : buttons)
        w->setStyleSheet(QLatin1String(kDebugButtonSheet));
    for (QWidget* w : checks)
        w->setStyleSheet(QLatin1String(kDebugCheckSheet));
    m_debug_pos_label->show();
    m_debug_gpos_label->show();
    for (QListWidget* list : lists)
        list->show();
    // All four buttons and the check boxes got a sheet above, but only these two are shown here;
    // the rest keep the visibility they had.
    ui->btn_test_9->show();
    ui->btn_test_10_ListClear->show();
}

// Target 0 writes to both lists, 1 to the first, 2 to the second; another number writes to
// neither. It can be called from a worker thread, as the widgets are touched only after the
// hand-over below.
void Note_MainDialog::AddDebugLog(int target, QString text, int value)
{
    if (!m_settings.switches().m_bDebugMode)
        return;
    // A line from a background task is handed to the GUI thread.
    if (QThread::currentThread() != thread()) {
        // The lambda holds copies, since the caller's text may be gone when it runs. The second
        // pass starts at the top and tests the switch again, so a line still queued when debugging
        // is turned off is dropped.
        QMetaObject::invokeMethod(
            this, [this, target, text, value] { AddDebugLog(target, text, value); }, Qt::QueuedConnection);
        return;
    }
    const QString line = debugoverlay::logLine(text, value);
    QListWidget* lists[] = {ui->listWidget_logwindow, ui->listWidget_logwindow2};
    for (int i = 0; i < 2; ++i) {
        if (target != 0 && target != i + 1)
            continue;
        lists[i]->addItem(line);
        lists[i]->scrollToBottom();
    }
    // takeItem hands the item over to the caller, hence the delete. Taking from index 0 drops the
    // oldest lines first.
    for (QListWidget* list : lists)
        while (list->count() > debugoverlay::kMaxLogLines)
            delete list->takeItem(0);
}

void Note_MainDialog::OptTest_Listclear()
{
    ui->listWidget_logwindow->clear();
    ui->listWidget_logwindow2->clear();
}

// Gives null both for a pointer out of range and while the overlay is off, so callers have to test
// the result.
const QLabel* Note_MainDialog::DebugPenLabel(int pointer) const
{
    return pointer >= 0 && pointer < debugoverlay::kPointers ? m_debug_pen_labels[pointer].data() : nullptr;
}

const QLabel* Note_MainDialog::DebugPosLabel() const
{
    return m_debug_pos_label.data();
}

const QLabel* Note_MainDialog::DebugGlobalPosLabel() const
{
    return m_debug_gpos_label.data();
}

// Action 1 shows the pointer's label, 2 moves it and 3 hides it; other actions change nothing.
// Pointer 0 also carries the time and move count, the others just their position.
void Note_MainDialog::DebugPenPos(int action, int pointer, int x, int y)
{
    if (pointer < 0 || pointer >= debugoverlay::kPointers)
        return;
    QLabel* label = m_debug_pen_labels[pointer];
    if (!label)
        return;
    QSize screen(width(), height());
    const QList<QScreen*> screens = QGuiApplication::screens();
    // A monitor number outside the list falls back to the primary screen. The window's own size is
    // used only when there is no screen at all.
    if (QScreen* s = screens.value(Config().Select_monitor, QGuiApplication::primaryScreen()))
        screen = s->geometry().size();
    const QRect place =
        debugoverlay::pointerLabelRect(action, pointer, x, y, screen.width(), screen.height(), dpiRatio);
    switch (action) {
    case 1:
        label->show();
        if (pointer == 0) {
            // Start values for the press: the press itself counts as move 1, and 2.0 is the time
            // shown if no move arrives within the counted second.
            m_debug_last_msec = 2.0;
            m_debug_move_cnt = 1;
            label->setText(debugoverlay::longText(
                x, y, m_debug_time.isValid() ? double(m_debug_time.elapsed()) : 0.0, 1));
        } else {
            label->setText(debugoverlay::shortText(pointer, x, y));
        }
        label->setGeometry(place);
        break;
    case 2:
        if (pointer == 0) {
            // The first second after a press is counted; then the text freezes.
            const qint64 elapsed = m_debug_time.isValid() ? m_debug_time.elapsed() : 0;
            // Only time and count stop; x and y go on changing. Moves at 400 and 990 ms raise the
            // count to 2 and 3, and a move at 1010 ms shows its own position with 990 and 3.
            if (elapsed > 1000) {
                label->setText(debugoverlay::longText(x, y, m_debug_last_msec, m_debug_move_cnt));
            } else {
                ++m_debug_move_cnt;
                label->setText(debugoverlay::longText(x, y, double(elapsed), m_debug_move_cnt));
                m_debug_last_msec = double(elapsed);
            }
        } else {
            label->setText(debugoverlay::shortText(pointer, x, y));
        }
        label->setGeometry(place);
        break;
    case 3:
        label->hide();
        break;
    default:
        break;
    }
}

// Copies the five switches into the dialog before showing it, so it opens with the present state
// even if a switch was changed elsewhere. The raise brings a dialog that is already open to the
// front.
void Note_MainDialog::MasterDlg_Show()
{
    if (!m_MasterModedlg)
        return;
    qDebug() << "call MasterDlg_Show";
    m_MasterModedlg->SetDebug(m_settings.switches().m_bDebugMode);
    m_MasterModedlg->SetColl(m_settings.switches().m_bCollaboPacket);
    m_MasterModedlg->SetCursor(m_settings.switches().m_bCursorImg);
    m_MasterModedlg->SetInterpolation(m_settings.switches().m_bInterpolation);
    m_MasterModedlg->SetAntialiasing(m_settings.switches().m_bAntialiasing);
    m_MasterModedlg->SetPassFocus();
    m_MasterModedlg->show();
    m_MasterModedlg->raise();
}

void Note_MainDialog::OptMonitoringShow()
{
    if (m_MonitoringDlg)
        m_MonitoringDlg->show();
}

void Note_MainDialog::OptRemoveData() {}

void Note_MainDialog::setModelItem(QStandardItemModel* model, int row, int column, QString text)
{
    auto* item = new QStandardItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    // The model takes ownership of the item, so nothing here deletes it.
    model->setItem(row, column, item);
}

// Rebuilds all six tables from the engine's lists on each call. The pen number selects which list
// is shown for five of them, while URList is one list for all pens. The two radio buttons are not
// used.
void Note_MainDialog::OptMonitoring(QTableView* em, QTableView* ed, QTableView* fp, QTableView* me,
                                    QTableView* ep, QTableView* ur, QCheckBox* chkEM, QCheckBox* chkED,
                                    QCheckBox* chkFP, QCheckBox* chkME, QCheckBox* chkEP, QCheckBox* chkUR,
                                    QRadioButton*, QRadioButton*, int pen)
{
    using namespace monitortables;
    DrawingEngine& e = Draw();
    // The recorded-contents regrouping may change the lists in its task; the
    // refresh waits for another tick then.
    if (m_tasks.m_ThreadSave.isRunning())
        return;
    // A pen number out of range is moved to the nearest valid one, so the list lookups below stay
    // inside their arrays.
    const int p = qBound(0, pen, DrawingEngine::kPens - 1);
    // The generic list parameter lets one body serve all six lists, whatever their element types.
    const auto fill = [this](Table table, QTableView* view, QCheckBox* check, auto&& list) {
        // An unticked or missing check box gives no rows, so the table is emptied but keeps its
        // headers.
        const int n = check && check->isChecked() ? list.size() : 0;
        const QStringList headerTexts = headers(table);
        auto* model = new QStandardItemModel(n, headerTexts.size(), this);
        // setModel gives the view a new selection model and leaves the old one alive, so it is
        // fetched first and deleted afterwards. The old data model goes only once the view has let
        // go of it. Without these deletes each refresh would leave a set of objects behind.
        QItemSelectionModel* oldSelection = view->selectionModel();
        view->setModel(model);
        delete oldSelection;
        delete m_monitorModels[int(table)].data();
        m_monitorModels[int(table)] = model;
        view->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
        view->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
        model->setHorizontalHeaderLabels(headerTexts);
        for (int i = 0; i < n; ++i) {
            const QStringList cells = row(list.at(i));
            for (int c = 0; c < cells.size(); ++c)
                setModelItem(model, i, c, cells.at(c));
        }
        // The view jumps to the last row at each refresh, so a position scrolled to by hand is not
        // kept.
        if (n > 0)
            view->scrollToBottom();
    };
    fill(Table::EM, em, chkEM, e.store.EMList[p]);
    fill(Table::ED, ed, chkED, e.store.EDList[p]);
    fill(Table::ME, me, chkME, e.undo.MPList[p]);
    fill(Table::EP, ep, chkEP, e.undo.EPList[p]);
    fill(Table::FP, fp, chkFP, e.store.FPList_New[p]);
    fill(Table::UR, ur, chkUR, e.undo.URList);
}

void Note_MainDialog::HorScrollBarReleased() {}

void Note_MainDialog::VerScrollBarReleased() {}

