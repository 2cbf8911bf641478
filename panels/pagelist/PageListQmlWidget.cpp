/*
 * Runs the thumbnail strip: a Qt Quick page shows the rows of m_model, and what the user does
 * there is applied to the board's notes. SetNoteList rebuilds the page and starts a worker, whose
 * signals are queued back to the GUI thread, where the rows are added. The page's own signals lead
 * to slots that change the notes through the board and then repeat the change on the rows. A row
 * and its note are matched by label, so both are renumbered after a deletion or a move.
 * InitTempPath and then InitWidget must run before the first SetNoteList.
 */
#include "panels/pagelist/PageListQmlWidget.h"

#include "core/language/LanguageTexts.h"
#include "core/util/RasterWindows.h"
#include "panels/pagelist/PageListRules.h"
#include "panels/pagelist/PageThumbnails.h"
#include "platform/quickview/QuickView.h"
#include "platform/windowsystem/WindowSystem.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QOpenGLContext>
#include <QPushButton>
#include <QScreen>
#include <QThread>
#include <QtConcurrent>

// Outside any namespace: the resource's init function is a global one.
static void initPageListResources()
{
    // A static library's resources stay out of the program unless named.
    static const bool done = [] {
        Q_INIT_RESOURCE(pagelist);
        return true;
    }();
    Q_UNUSED(done)
}

namespace
{

// Without OpenGL the page is drawn by Qt Quick's software renderer; the
// choice has to be made before the first Qt Quick window exists.
void chooseSceneGraph(const quickview::Api& quick)
{
    static bool done = false;
    if (done)
        return;
    // Set before the probe, so that the first call alone decides and later lists cannot change the
    // renderer.
    done = true;
    // A backend named in the environment wins over the probe.
    if (!qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND"))
        return;
    QOpenGLContext probe;
    if (!probe.create()) {
        qWarning() << "PageListQmlWidget | no OpenGL, software scene graph";
        quick.useSoftwareSceneGraph();
    }
}

// Builds a button style from numbered images: 1 at rest, 2 under the mouse, and a third state
// given by the caller. "Select" with "checked" shows Select2 while checked; "Delete" with
// "disabled" shows Delete3 while disabled.
QString triple(const QString& name, const char* third)
{
    return QStringLiteral("QPushButton {border-image: url(:/Etc/%1%2);}"
                          "QPushButton:hover {border-image: url(:/Etc/%1%3);}"
                          "QPushButton:%4 {border-image: url(:/Etc/%1%5);}")
        .arg(name, QStringLiteral("1"), QStringLiteral("2"), QLatin1String(third),
             QLatin1String(qstrcmp(third, "checked") == 0 ? "2" : "3"));
}

} // namespace

PageListQmlWidget::PageListQmlWidget(QWidget* parent) : QWidget(parent)
{
    initPageListResources();
    qRegisterMetaType<NoteModel*>("NoteModel*");
    setObjectName(QStringLiteral("Form"));
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    resize(1000, 400);
    label_backColor = new QLabel(this);
    label_backColor->setObjectName(QStringLiteral("label_backColor"));
    label_backColor->setStyleSheet(QStringLiteral("background-color: rgba(83, 83, 83, 180);"));
    Btn_SelectMode = new QPushButton(this);
    Btn_SelectMode->setObjectName(QStringLiteral("Btn_SelectMode"));
    Btn_SelectMode->setCheckable(true);
    Btn_Delete = new QPushButton(this);
    Btn_Delete->setObjectName(QStringLiteral("Btn_Delete"));
    Btn_Cancel = new QPushButton(this);
    Btn_Cancel->setObjectName(QStringLiteral("Btn_Cancel"));
    label_SelectCount = new QLabel(this);
    label_SelectCount->setObjectName(QStringLiteral("label_SelectCount"));
    label_under = new QLabel(this);
    label_under->setObjectName(QStringLiteral("label_under"));
    label_under->hide();
    // A click on these buttons leaves the keyboard focus where it was.
    for (QPushButton* b : {Btn_SelectMode, Btn_Delete, Btn_Cancel})
        b->setFocusPolicy(Qt::NoFocus);
}

PageListQmlWidget::~PageListQmlWidget()
{
    // The worker reports to this object; it must be done before the rows go.
    m_thumbWatcher.waitForFinished();
    // The page reads the model: it goes before the members do.
    delete m_quickWidget;
    m_quickWidget = nullptr;
}

// No separator is added, so workFolder must end with one: "work/" gives "work/TempNoteList/". The
// ratio goes back to 1.0 here, which is why InitWidget, which sets the real one, has to come
// afterwards.
void PageListQmlWidget::InitTempPath(const QString& workFolder)
{
    m_thumbDir = workFolder + QStringLiteral("TempNoteList/");
    m_quickWidget = nullptr;
    m_curIndex = -1;
    m_selectCount = 0;
    m_isRec = false;
    m_dpiRatio = 1.0;
}

// May run again: the connections are unique, so a second call does not make a slot run twice. The
// messages are kept as a pointer, not copied, and must live as long as the delete question can be
// asked.
void PageListQmlWidget::InitWidget(double dpiRatio, const QVector<QString>* messages,
                                   const QString& fontFamily, int fontSize, int screenWidth, int screenHeight)
{
    m_thumbSize = pagelist::thumbSize(dpiRatio, screenWidth, screenHeight);
    // The window gets its size first, because PlaceControls works from the current width.
    setGeometry(pagelist::windowRect(dpiRatio, screenWidth, m_thumbSize));
    m_fontSize = fontSize;
    m_dpiRatio = dpiRatio;
    PlaceControls();

    Btn_SelectMode->setStyleSheet(triple(QStringLiteral("Select"), "checked"));
    Btn_Delete->setStyleSheet(triple(QStringLiteral("Delete"), "disabled"));
    Btn_Cancel->setStyleSheet(triple(QStringLiteral("Cancel"), "disabled"));
    label_SelectCount->setStyleSheet(
        QStringLiteral(
            "QLabel {font: 75 bold %1pt \"%2\";color:rgba(11,105,135,255);qproperty-alignment: "
            "AlignCenter;border-image: url(:/Etc/SelectCount);background-color:rgba(255,255,255,0);}")
            .arg(fontSize)
            .arg(fontFamily));
    label_SelectCount->setText(QStringLiteral("0"));
    for (QWidget* w : {static_cast<QWidget*>(label_SelectCount), static_cast<QWidget*>(Btn_SelectMode),
                       static_cast<QWidget*>(Btn_Delete), static_cast<QWidget*>(Btn_Cancel)})
        w->hide();
    Btn_Delete->setEnabled(true);
    Btn_Cancel->setEnabled(false);
    label_backColor->setText(QString());
    label_backColor->setGeometry(rect());
    label_backColor->setStyleSheet(QStringLiteral(
        "QLabel {background-color: rgba(160, 160, 160, 128);border-width: 1px;border-color: black;}"));
    // The backdrop goes beneath its siblings, so it does not cover the buttons and the count.
    label_backColor->lower();

    connect(&m_thumbWatcher, &QFutureWatcher<void>::finished, this, &PageListQmlWidget::SetNotesFinished,
            Qt::UniqueConnection);
    connect(Btn_SelectMode, &QPushButton::clicked, this, &PageListQmlWidget::BtnDeleteMode,
            Qt::UniqueConnection);
    connect(Btn_Delete, &QPushButton::clicked, this, &PageListQmlWidget::BtnDelete, Qt::UniqueConnection);
    connect(Btn_Cancel, &QPushButton::clicked, this, &PageListQmlWidget::BtnCancel, Qt::UniqueConnection);
    // The worker emits this signal and the next one. As this object lives on the GUI thread, Qt
    // queues the calls, and the slots run there rather than in the worker.
    connect(this, &PageListQmlWidget::ListAddItem, this, &PageListQmlWidget::ListAddNoteItem,
            Qt::UniqueConnection);
    connect(this, &PageListQmlWidget::Signal_CurrentNoteIndex, this, &PageListQmlWidget::CurrentNoteIndex,
            Qt::UniqueConnection);
    m_msgTexts = messages;
    removeEventFilter(this);
    installEventFilter(this);
}

// Positions depend on the ratio and the current width, so this has to run again after either
// changes.
void PageListQmlWidget::PlaceControls()
{
    const pagelist::ControlsX x = pagelist::controlsX(m_dpiRatio, width());
    label_SelectCount->setGeometry(pagelist::controlRect(m_dpiRatio, x.selectCount));
    Btn_SelectMode->setGeometry(pagelist::controlRect(m_dpiRatio, x.selectMode));
    Btn_Delete->setGeometry(pagelist::controlRect(m_dpiRatio, x.remove));
    Btn_Cancel->setGeometry(pagelist::controlRect(m_dpiRatio, x.cancel));
}

void PageListQmlWidget::relocateControls(int width, int height)
{
    Q_UNUSED(width)
    Q_UNUSED(height)
    // The caller has placed the window; everything follows its current size.
    UpdateListGeometry();
    PlaceControls();
    label_backColor->setGeometry(pagelist::backRect(m_dpiRatio, size()));
}

// m_pNotes points at the board's live list, not at a copy. Its size and contents change with each
// removeNote or moveNote, so an index taken before such a call may name another note after it. A
// null board leaves an empty list.
void PageListQmlWidget::SetNoteList(BoardController* board, int current)
{
    Btn_Delete->hide();
    m_pBoard = board;
    m_pNotes = board ? &board->state().m_note_datas : nullptr;
    m_curIndex = current;
    ReloadList();
}

void PageListQmlWidget::SetCurrentNoteIndex(int index)
{
    qDebug() << "SetCurrentNoteIndex():" << index;
    // Stored before the page is told: if the page reports the same row back, onCurrentItemChanged
    // finds it already current and emits no SelectItem. A negative index clears the mark and is
    // not sent to the page.
    m_curIndex = index;
    RefreshCurrentMarks();
    qDebug() << "1. SetCurrentNoteIndex note_idx=" << index;
    if (index >= 0)
        Invoke("setCurrentIndex", index);
}

// The state is remembered even when there is no page yet; CreateQuickWidget hands it to the next
// one.
void PageListQmlWidget::setRecordMode(bool recording)
{
    Btn_Delete->setEnabled(!recording);
    UpdateDragEnabled(recording);
}

// Null without a view, without Qt Quick or when the QML did not load. Both Invoke forms then do
// nothing, so callers need no check of their own.
QObject* PageListQmlWidget::Page() const
{
    const quickview::Api* quick = m_quickWidget ? quickview::api() : nullptr;
    return quick ? quick->root(m_quickWidget) : nullptr;
}

void PageListQmlWidget::Invoke(const char* function, const QVariant& arg)
{
    if (QObject* root = Page())
        QMetaObject::invokeMethod(root, function, Q_ARG(QVariant, arg));
}

void PageListQmlWidget::Invoke(const char* function, const QVariant& a, const QVariant& b, const QVariant& c,
                               const QVariant& d)
{
    QObject* root = Page();
    if (!root)
        return;
    // A QML function takes and returns QVariant values, so the arguments are declared as such; the
    // result is not used.
    QVariant result;
    QMetaObject::invokeMethod(root, function, Q_RETURN_ARG(QVariant, result), Q_ARG(QVariant, a),
                              Q_ARG(QVariant, b), Q_ARG(QVariant, c), Q_ARG(QVariant, d));
}

// The order matters: the worker has to end before the queue is emptied, or it could post more old
// rows afterwards. The view is deleted before the rows are cleared, so no page is reading them at
// that moment.
void PageListQmlWidget::ReloadList()
{
    // A worker of an earlier opening finishes first; its rows still queued
    // belong to the old list.
    m_thumbWatcher.waitForFinished();
    // Drops every queued slot call to this object, the old worker's last current index included.
    QCoreApplication::removePostedEvents(this, QEvent::MetaCall);
    delete m_quickWidget;
    m_quickWidget = nullptr;
    m_model.clear();
    m_selectCount = 0;
    CreateQuickWidget();
    Invoke("showBusyIndicator", true);

    // The labels are written here, on the GUI thread; the worker gets copies
    // of what it reads, so notes deleted or moved meanwhile cannot reach it.
    QVector<pagethumbs::Job> jobs;
    if (m_pNotes) {
        m_pBoard->numberListKeys();
        for (const NoteInfo& n : *m_pNotes)
            jobs.append({n.create_data, n.curr_image_path});
    }
    const QString dir = m_thumbDir;
    const QSize size = m_thumbSize;
    const int current = m_curIndex;
    // The lambda captures this in order to emit, so the worker must not outlive the widget; the
    // destructor waits for it.
    m_thumbWatcher.setFuture(QtConcurrent::run([this, jobs, dir, size, current] {
        pagethumbs::fill(jobs, dir, size, current,
                         [this](const QString& url, const QString& label, bool cur) {
                             emit ListAddItem(url, label, cur);
                         });
        // Queued behind the rows reported by fill, so they are in the model when the current one
        // is marked.
        emit Signal_CurrentNoteIndex(current);
        // Keeps the future running a little longer. The opener's wait loop goes on handling events
        // meanwhile, which gives the last queued rows time to arrive before the list counts as
        // filled.
        QThread::msleep(50);
    }));
}

// A native window keeps the surface type it was made with, so it is destroyed here and the next
// show makes a new one. A visible window is hidden first and shown again; when allowOpenGL returns
// false the window is kept.
void PageListQmlWidget::prepareSurface()
{
    // The page is composed with OpenGL, which a raster window cannot show.
    if (!rasterwindows::allowOpenGL(this))
        return;
    const bool shown = isVisible();
    if (shown)
        hide();
    destroy();
    if (shown)
        show();
}

void PageListQmlWidget::openFirstTime()
{
    m_openedBefore = true;
    prepareSurface();
    show();
}

// Needs the final geometry and a window that is still hidden, otherwise the picture would hold the
// old place or the strip itself.
void PageListQmlWidget::TakeWhatLiesUnder()
{
    if (windowsystem::compositorRunning()) {
        label_under->hide();
        return;
    }
    const QRect at = geometry();
    // The window's centre picks the screen; a centre outside all screens falls back to the primary
    // one.
    QScreen* screen = QGuiApplication::screenAt(at.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect();
    // The grab counts from the screen's own corner: a window at x 2000 on a screen that starts at
    // 1920 is taken from x 80.
    label_under->setPixmap(screen ? screen->grabWindow(0, at.x() - s.x(), at.y() - s.y(), at.width(), at.height())
                                  : QPixmap());
    label_under->setGeometry(rect());
    label_under->show();
    // Goes below label_backColor, whose half-transparent grey then tints the picture.
    label_under->lower();
}

void PageListQmlWidget::CreateQuickWidget()
{
    prepareSurface();
    // Qt Quick is loaded with the first list; without it the list stays
    // without pages and the rest of the program goes on.
    const quickview::Api* quick = quickview::api();
    // Reset before the check for Qt Quick, so the controls are right even when no page can be
    // made.
    label_SelectCount->hide();
    Btn_Cancel->setEnabled(false);
    if (!quick)
        return;
    chooseSceneGraph(*quick);
    m_quickWidget = quick->create(this);
    m_quickWidget->setObjectName(QStringLiteral("pageListQuick"));
    // The model is set before the source, because the page looks up myModel while it loads.
    quick->setContextProperty(m_quickWidget, QStringLiteral("myModel"), &m_model);
    quick->setSource(m_quickWidget, QUrl(QStringLiteral("qrc:/pagelist.qml")));
    qDebug() << "CreateQuickWidget" << m_dpiRatio;
    if (QObject* root = Page()) {
        root->setProperty("dpiRatio", m_dpiRatio);
        // The page's effects are switched off under the software renderer.
        root->setProperty("effects", !quick->softwareSceneGraph(m_quickWidget));
    } else
        qWarning() << "CreateQuickWidget | page not loaded:" << quick->errors(m_quickWidget);
    // A new page knows nothing of the recording state, so it is told again.
    UpdateDragEnabled(m_isRec);
    UpdateListGeometry();
    if (QObject* root = Page()) {
        // The page's signals exist only at run time: connected by meta-method.
        const struct {
            const char* signal;
            const char* slot;
        } links[] = {{"qmlCurrentItemChanged(int)", "onCurrentItemChanged(int)"},
                     {"qmlMultiSelectChanged(int)", "onMultiSelectChanged(int)"},
                     {"qmlOrderChanged(QString,int)", "onOrderChanged(QString,int)"}};
        for (const auto& l : links) {
            // An unknown signal gives index -1 and an invalid method, which ends in the warning
            // instead of a connection. The signatures in the table must match the page and the
            // slots exactly, parameter types included.
            const QMetaMethod s = root->metaObject()->method(root->metaObject()->indexOfSignal(l.signal));
            const QMetaMethod t = metaObject()->method(metaObject()->indexOfSlot(l.slot));
            if (!s.isValid() || !connect(root, s, this, t))
                qWarning() << "CreateQuickWidget | not connected:" << l.signal;
        }
    }
    m_quickWidget->setAttribute(Qt::WA_AcceptTouchEvents);
    // Stacking on top lets the transparent parts of the Quick view show the widgets beneath it;
    // the transparent clear colour set next depends on this.
    m_quickWidget->setAttribute(Qt::WA_AlwaysStackOnTop);
    quick->setClearColor(m_quickWidget, Qt::transparent);
    m_quickWidget->show();
}

// The strip's place depends on the number of notes as well as on the window size, so a deletion
// calls for this too.
void PageListQmlWidget::UpdateListGeometry()
{
    if (!m_quickWidget)
        return;
    const int n = m_pNotes ? m_pNotes->size() : 0;
    m_quickWidget->setGeometry(pagelist::listRect(m_dpiRatio, size(), n, m_thumbSize.width()));
    Invoke("setSize", m_quickWidget->width(), m_quickWidget->height(), m_thumbSize.width(),
           m_thumbSize.height());
}

void PageListQmlWidget::ListAddNoteItem(QString note_path, QString note_name, bool bCurrent)
{
    m_model.append(note_path, note_name, bCurrent);
}

void PageListQmlWidget::SetNotesFinished()
{
    qDebug() << "SetNotesFinished";
    Invoke("showBusyIndicator", false);
}

void PageListQmlWidget::CurrentNoteIndex(int note_index)
{
    SetCurrentNoteIndex(note_index);
}

void PageListQmlWidget::RefreshCurrentMarks()
{
    // The current row is sent again even when already marked, so the page redraws it; other rows
    // are sent only when they lose the mark. With m_curIndex at -1 no row keeps it.
    for (int i = 0; i < m_model.count(); ++i) {
        if (i == m_curIndex)
            m_model.setCurSelected(i, true);
        else if (m_model.item(i)->curSelected)
            m_model.setCurSelected(i, false);
    }
}

// Turns a row's label into a note index, -1 when no note carries it. It works only while list_key
// and the row names have been numbered alike.
int PageListQmlWidget::FirstNoteWithLabel(const QString& label) const
{
    if (!m_pNotes)
        return -1;
    for (int i = 0; i < m_pNotes->size(); ++i)
        if (m_pNotes->at(i).list_key == label)
            return i;
    return -1;
}

void PageListQmlWidget::onCurrentItemChanged(int currentIndex)
{
    qDebug() << "call onCurrentItemChanged | " << currentIndex;
    // During a fill the rows are incomplete, so a report from the page is not taken as the user's
    // choice.
    if (FillRunning() || currentIndex < 0)
        return;
    const NoteItem* row = m_model.item(currentIndex);
    const int note = row ? FirstNoteWithLabel(row->name) : -1;
    const QString key = note >= 0 ? m_pNotes->at(note).create_data : QString();
    if (key.isEmpty())
        return;
    // A report of the row already current refreshes the marks without selecting the note again.
    if (currentIndex != m_curIndex) {
        emit SelectItem(key);
        m_curIndex = currentIndex;
    }
    RefreshCurrentMarks();
}

void PageListQmlWidget::onMultiSelectChanged(int index)
{
    qDebug() << "onMultiSelectChanged():" << index;
    const NoteItem* row = m_model.item(index);
    if (!row)
        return;
    m_model.setSelected(index, !row->selected);
    // Counted afresh after the toggle. With three pages and two marked, marking the third gives 3
    // of 3, so that mark is taken back and the count is 2. A single page can therefore not be
    // marked.
    int count = 0;
    for (int i = 0; i < m_model.count(); ++i)
        count += m_model.item(i)->selected ? 1 : 0;
    // At least one page always stays unmarked.
    if (count == m_model.count()) {
        m_model.setSelected(index, !m_model.item(index)->selected);
        --count;
    }
    m_selectCount = count;
    Btn_Delete->setVisible(m_selectCount > 0);
    label_SelectCount->setText(QString::number(m_selectCount));
}

// Also used after a deletion or a drag to drop the marks, not only for the button.
void PageListQmlWidget::BtnDeleteMode()
{
    if (!Page())
        return;
    for (int i = 0; i < m_model.count(); ++i)
        m_model.setSelected(i, false);
    m_selectCount = 0;
    label_SelectCount->setText(QStringLiteral("0"));
    Btn_Delete->hide();
}

void PageListQmlWidget::BtnCancel()
{
    for (int i = 0; i < m_model.count(); ++i)
        m_model.setSelected(i, false);
    m_selectCount = 0;
    label_SelectCount->hide();
    Btn_Cancel->setEnabled(false);
    // The page leaves its selection mode as well, and the current row is then sent again for
    // redrawing.
    if (QObject* root = Page())
        root->setProperty("selectMode", 0);
    m_model.notify(m_curIndex);
}

void PageListQmlWidget::BtnDelete()
{
    // Rows still arriving would not match the notes; wait for the list.
    if (m_isRec || !m_pNotes || FillRunning())
        return;
    // Labels are collected rather than row numbers, because each removal shifts the rows behind
    // it. Deleting "2" and "4" of five moves page "4" to index 2, yet its label still finds it;
    // the loop therefore relies on labels staying as they are until RenumberNotes.
    QStringList names;
    for (int i = 0; i < m_model.count(); ++i)
        if (m_model.item(i)->selected)
            names.append(m_model.item(i)->name);
    if (names.isEmpty()) {
        BtnDeleteMode();
        UpdateListGeometry();
        return;
    }
    const QString question =
        m_msgTexts ? m_msgTexts->value(LanguageTexts::indexOf(LangGroup::Messages, 122)) : QString();
    // m_askDelete, when set, answers in place of the message box.
    const bool yes = m_askDelete
                         ? m_askDelete(question)
                         : QMessageBox::question(this, QStringLiteral("Confirm"), question,
                                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    if (!yes)
        return;
    for (int k = 0; k < names.size(); ++k) {
        qDebug() << "BtnDelete()" << names[k];
        const int note = FirstNoteWithLabel(names[k]);
        // The last remaining note is kept, whatever was marked.
        if (note < 0 || m_pNotes->size() <= 1)
            continue;
        // Before the final note goes, the current mark moves to the one in front of it: with five
        // notes, deleting index 4 makes 3 current, so m_curIndex does not point past the end.
        if (note == m_pNotes->size() - 1)
            SetCurrentNoteIndex(note - 1);
        m_model.removeRowAt(m_model.rowOfName(names[k]));
        // The key is copied first, since the note's entry is gone after removeNote.
        const QString key = m_pNotes->at(note).create_data;
        m_pBoard->removeNote(note);
        emit DeleteItem(key, k == names.size() - 1);
    }
    RenumberNotes();
    // Steps to a neighbour and back, so the page receives a different index before the real one: 0
    // goes to 1 and then 0, 3 goes to 2 and then 3. This needs two notes.
    if (m_pNotes->size() >= 2) {
        const int c = m_curIndex;
        SetCurrentNoteIndex(c == 0 ? 1 : c - 1);
        SetCurrentNoteIndex(c);
    }
    BtnDeleteMode();
    UpdateListGeometry();
}

// Labels follow position, counted from 1, so notes and rows must already be in the same order.
// Rows whose label stays the same are not sent: after page 2 of four is deleted, "1" is left alone
// while "3" and "4" become "2" and "3".
void PageListQmlWidget::RenumberNotes()
{
    if (m_pBoard)
        m_pBoard->numberListKeys();
    for (int i = 0; i < m_model.count(); ++i) {
        const QString label = QString::number(i + 1);
        if (m_model.item(i)->name != label)
            m_model.setName(i, label);
    }
}

void PageListQmlWidget::onOrderChanged(QString newOrder, int srcIndex)
{
    if (m_isRec || !m_pNotes || FillRunning())
        return;
    qDebug() << "onOrderChanged():" << newOrder << srcIndex;
    const pagelist::OrderMove move = pagelist::readOrder(newOrder, srcIndex, m_pNotes->size());
    if (!move.found)
        return;
    if (move.moved) {
        // The notes move first, then the row, and the labels are renumbered last, because they
        // depend on the new positions of both. The moved note is then selected by its key, which
        // does not depend on position.
        sortingNote(move.dst, move.src);
        if (move.src != move.dst)
            m_model.moveRowTo(move.src, move.dst);
        RenumberNotes();
        if (!m_movedNoteKey.isEmpty())
            emit SelectItem(m_movedNoteKey);
    }
    BtnDeleteMode();
    // The save request goes out for an order that was recognised, even when nothing moved.
    emit Signal_save_proj();
}

// Takes the destination first, while moveNote takes the source first.
void PageListQmlWidget::sortingNote(int dstIndex, int srcIndex)
{
    qDebug() << "start drag index:" << srcIndex << "dst drop index: " << dstIndex << "isRec :" << m_isRec;
    if (m_isRec || !m_pNotes)
        return;
    m_movedNoteKey.clear();
    m_pBoard->moveNote(srcIndex, dstIndex);
    // Read after the move, when the moved note stands at dstIndex. An index out of range leaves
    // the key empty, and onOrderChanged then selects nothing.
    if (dstIndex >= 0 && dstIndex < m_pNotes->size())
        m_movedNoteKey = m_pNotes->at(dstIndex).create_data;
}

void PageListQmlWidget::UpdateDragEnabled(bool recording)
{
    m_isRec = recording;
    Invoke("enableDrag", !recording);
}

// The widget filters its own events. A resize stretches the backdrop to the new size, and a press
// outside the backdrop closes the strip; both positions are in this widget's coordinates. The
// event still goes on to its normal handling.
bool PageListQmlWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == this) {
        if (event->type() == QEvent::Resize) {
            label_backColor->setGeometry(pagelist::backRect(m_dpiRatio, size()));
        } else if (event->type() == QEvent::MouseButtonPress) {
            const auto* e = static_cast<QMouseEvent*>(event);
            if (!label_backColor->geometry().contains(e->pos()))
                hide();
        }
    }
    return QWidget::eventFilter(watched, event);
}
