// The select tool in the main window: its hooks in the pointer pipeline, the
// rubber band, the guide buttons at the corners of the selection frame and the
// tool and delete slots. The work is done by SelectTool.

#include "mainwindow/Note_MainDialog.h"

#include "core/records/EventKind.h"
#include "core/util/iUtil.h"
#include "drawing/DrawingEngine.h"
#include "mainwindow/wiring/LateWire.h"
#include "pages/objects/SelectTool.h"
#include "popups/menus/widgets/Note_RightMenuWidgetNew.h"
#include "toolbar/BarToolGroup.h"
#include "toolbar/Note_FloatingWidgetNew.h"
#include "toolbar/docked/DockedLayout.h"
#include "toolbar/docked/Note_HorizontalWidget.h"
#include "ui_Note_MainDialog.h"

#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRubberBand>
#include <QScrollBar>
#include <QTransform>

#include <cmath>

// The four guide buttons at the corners of the selection frame. Presses on the
// resize and rotate buttons start those drags in the pointer pipeline.
class ObjectGuideButtons : public QObject
{
public:
    enum Which { Delete, Menu, Rotate, Resize, Count };

    ObjectGuideButtons(Note_MainDialog* dlg, double ratio) : QObject(dlg), m_dlg(dlg), m_ratio(ratio)
    {
        m_size = int(ratio * 26);
        static const char* const names[Count] = {"OBJ_SEL_DELETE_BTN", "OBJ_SEL_MENU_BTN",
                                                 "OBJ_SEL_ROTATE_BTN", "OBJ_SEL_RESIZE_BTN"};
        static const char* const images[Count] = {":/Etc/Object_Guide_Delete", ":/Etc/Object_Guide_Menu",
                                                  ":/Etc/Object_Guide_Rotate", ":/Etc/Object_Guide_Right"};
        const QPoint c = dlg->rect().center();
        for (int k = 0; k < Count; ++k) {
            auto* b = new QPushButton(dlg);
            b->setObjectName(QString::fromLatin1(names[k]));
            b->setGeometry(c.x() + 100 * k, c.y(), m_size, m_size);
            b->setStyleSheet(QStringLiteral("QPushButton { background: transparent;}"));
            b->setFocusPolicy(Qt::NoFocus);
            wiring::wire(*dlg, b, wiring::kGuideButtonRows[k]);
            m_paths[k] = QString::fromLatin1(images[k]);
            m_icons[k] = icon(k, m_paths[k]);
            b->setIcon(m_icons[k]);
            b->setIconSize(m_icons[k].size());
            b->hide();
            b->installEventFilter(this);
            m_btn[k] = b;
        }
    }

    QVector<QWidget*> buttons() const { return {m_btn[Delete], m_btn[Menu], m_btn[Rotate], m_btn[Resize]}; }

    // Places the buttons at the corners of frame, inside it when it is large
    // enough, and turns their places with the frame.
    void place(bool show, const QRect& frame, double angle)
    {
        for (QPushButton* b : m_btn)
            b->hide();
        if (!show)
            return;
        const int a = int(m_ratio * 4), d = int(m_ratio * 4), gap = int(m_ratio * 25);
        const int w = m_size, h = m_size;
        const int minW = gap + 2 * (w + a), minH = gap + 2 * (a + h);
        m_outside = frame.width() <= minW || frame.height() <= minH;
        const QPoint tl = frame.topLeft(), tr = frame.topRight(), bl = frame.bottomLeft(),
                     br = frame.bottomRight();
        const QPoint pos[Count] = {
            m_outside ? QPoint(tl.x() - (d + w), tl.y() - (d + h)) : QPoint(tl.x() + a, tl.y() + a),
            m_outside ? QPoint(tr.x() + d, tr.y() - (d + h)) : QPoint(tr.x() - (a + w), tr.y() + a),
            m_outside ? QPoint(bl.x() - (d + w), bl.y() + d) : QPoint(bl.x() + a, bl.y() - (a + h)),
            m_outside ? QPoint(br.x() + d, br.y() + d) : QPoint(br.x() - (a + w), br.y() - (a + h)),
        };
        for (int k = 0; k < Count; ++k) {
            QPushButton* b = m_btn[k];
            b->setGeometry(QRect(pos[k], QSize(w, h)));
            turnWithFrame(k, angle, frame.center());
            b->show();
            b->raise();
            // A turned button grew to hold its turned icon; it is hit about
            // where the unturned one would be.
            const QRect g = b->geometry();
            const int shrink = g.width() > w ? (g.width() - w) / 2 : 0;
            m_hit[k] = g.adjusted(shrink, shrink, -shrink, -shrink);
        }
    }

    bool hits(QPoint p) const
    {
        for (int k = 0; k < Count; ++k)
            if (m_btn[k]->isVisible() && m_hit[k].contains(p))
                return true;
        return false;
    }

    bool rotateShown() const { return m_btn[Rotate]->isVisible(); }
    const QPushButton* menuButton() const { return m_btn[Menu]; }
    bool outside() const { return m_outside; }

protected:
    bool eventFilter(QObject* watched, QEvent* ev) override
    {
        auto* b = qobject_cast<QPushButton*>(watched);
        if (!b)
            return false;
        if (ev->type() == QEvent::Enter)
            m_dlg->setCursor(Qt::PointingHandCursor);
        else if (ev->type() == QEvent::Leave)
            m_dlg->OptSetCursor();
        const bool drag = b == m_btn[Resize] || b == m_btn[Rotate];
        if (!drag || !b->isVisible())
            return false;
        const QEvent::Type t = ev->type();
        if (t != QEvent::MouseButtonPress && t != QEvent::MouseMove && t != QEvent::MouseButtonRelease)
            return false;
        auto* me = static_cast<QMouseEvent*>(ev);
        if (me->button() != Qt::LeftButton && !(me->buttons() & Qt::LeftButton))
            return false;
        const QPoint p = b->mapTo(m_dlg, me->pos());
        // The guide buttons are worked by the mouse or the tablet pen, pointer 0.
        if (t == QEvent::MouseButtonPress) {
            if (b == m_btn[Resize])
                m_dlg->Select().beginResize(p);
            else
                m_dlg->Select().beginRotate(p, b->geometry().center());
            m_dlg->MousePressOpt(0, p.x(), p.y());
        } else if (t == QEvent::MouseMove) {
            m_dlg->MouseMoveOpt(0, p.x(), p.y());
        } else {
            m_dlg->MouseReleaseOpt(0, p.x(), p.y());
        }
        return false;
    }

private:
    // Moves button k round centre with the frame and turns its icon by angle.
    void turnWithFrame(int k, double angle, QPoint centre)
    {
        QPushButton* b = m_btn[k];
        if (angle == 0) {
            b->setIcon(m_icons[k]);
            b->setIconSize(m_icons[k].size());
            return;
        }
        const QPoint c = iUtil::RotatePoint(b->geometry().center(), angle, centre);
        // Drawn at ten times the size and turned, so the small icon stays sharp.
        const QPixmap big = icon(k, m_paths[k], 10);
        const QPixmap turned = big.transformed(QTransform().rotate(angle, Qt::ZAxis), Qt::FastTransformation);
        const int W = turned.width(), H = turned.height();
        b->setGeometry(c.x() - W / 20, c.y() - H / 20, W / 10, H / 10);
        b->setIcon(turned);
        b->setIconSize(b->size());
    }

    // The button's picture, or a plain drawn sign when the resource is missing.
    QPixmap icon(int which, const QString& path, int times = 1) const
    {
        const int n = m_size * times;
        if (QFile::exists(path))
            return iUtil::GetSvgPixmap(path, QSize(n, n), QPoint(0, 0), QSize(n, n));
        QPixmap pm(n, n);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(60, 60, 60, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(times, times, n - 2 * times, n - 2 * times));
        p.setPen(QPen(Qt::white, std::max(1.5, n / 12.0), Qt::SolidLine, Qt::RoundCap));
        const double s = n, q = s / 3.2;
        switch (which) {
        case Delete:
            p.drawLine(QPointF(q, q), QPointF(s - q, s - q));
            p.drawLine(QPointF(s - q, q), QPointF(q, s - q));
            break;
        case Menu:
            for (int k = -1; k <= 1; ++k)
                p.drawLine(QPointF(q, s / 2 + k * s / 6), QPointF(s - q, s / 2 + k * s / 6));
            break;
        case Rotate:
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(q, q, s - 2 * q, s - 2 * q), 90 * 16, 270 * 16);
            break;
        default:
            p.drawLine(QPointF(q, q), QPointF(s - q, s - q));
            p.drawLine(QPointF(s - q, s - q), QPointF(s - q, s / 2));
            p.drawLine(QPointF(s - q, s - q), QPointF(s / 2, s - q));
            break;
        }
        return pm;
    }

    Note_MainDialog* m_dlg;
    double m_ratio;
    int m_size = 26;
    bool m_outside = false;
    QPushButton* m_btn[Count] = {};
    QRect m_hit[Count];
    QPixmap m_icons[Count];
    QString m_paths[Count];
};

QVector<QWidget*> Note_MainDialog::ObjectGuideWidgets() const
{
    return Selection().state().m_objectGuides ? Selection().state().m_objectGuides->buttons()
                                              : QVector<QWidget*>();
}

void Note_MainDialog::Init_obj_select_btns(double ratio)
{
    qDebug() << "call Init_obj_select_btns() | " << ratio;
    if (!Selection().state().m_objectGuides)
        Selection().setObjectGuides(new ObjectGuideButtons(this, ratio));
}

SelectTool& Note_MainDialog::Select()
{
    if (Selection().state().m_selectTool)
        return *Selection().state().m_selectTool;
    Selection().setSelectTool(std::make_shared<SelectTool>(Draw()));
    SelectTool& t = *Selection().state().m_selectTool;
    t.hooks.guides = [this](bool show, QRect frame, double angle) {
        if (Selection().state().m_objectGuides)
            Selection().state().m_objectGuides->place(show, frame, angle);
    };
    t.hooks.onGuide = [this](QPoint p) {
        return Selection().state().m_objectGuides && Selection().state().m_objectGuides->hits(p);
    };
    t.hooks.rotateGuideShown = [this] {
        return Selection().state().m_objectGuides && Selection().state().m_objectGuides->rotateShown();
    };
    t.hooks.band = [this](bool show, QRect r) {
        if (!m_rubberBand)
            m_rubberBand = new QRubberBand(QRubberBand::Rectangle, this);
        if (show) {
            m_rubberBand->setGeometry(r);
            m_rubberBand->show();
        } else {
            m_rubberBand->hide();
        }
    };
    t.hooks.moveCursor = [this] { setCursor(m_cursors.set().m_cursorSizeAll); };
    t.hooks.lassoCursor = [this] { OptSetCursor(); };
    return t;
}

void Note_MainDialog::InstallSelectTool()
{
    DrawingEngine& e = *m_draw;
    e.hooks.toolPress = [this](int pen, int kind, QPoint pos) { Select().press(pen, kind, pos); };
    e.hooks.toolMove = [this](int pen, int kind, QPoint pos) {
        if (kind == ekMoveAll) {
            ScrollByPointerMove(pen, false);
            return;
        }
        if (kind == ekZoomRect) {
            ShowZoomBand(m_draw->m_sp[pen], pos);
            return;
        }
        // The pipeline moves the previous point on only after this call.
        Select().move(pen, kind, pos, m_draw->m_sp[pen]);
    };
    e.hooks.toolRelease = [this](int pen, int kind, QPoint pos) {
        if (kind == ekMoveAll) {
            ScrollByPointerMove(pen, true);
            m_board.markChanged();
            return;
        }
        if (kind == ekZoomRect) {
            if (m_rubberBand)
                m_rubberBand->hide();
            View().setRecordZoom(true);
            const QPoint press = m_draw->m_sp[pen];
            ZoomAnimation(press.x(), press.y(), pos.x(), pos.y());
            // Zoomed or refused, the next drag draws with the bar's tool again.
            RestoreBarDrawingTool();
            return;
        }
        // A drag of the selection has moved its start along; the press point stays.
        const QPoint press = kind == ekMove ? m_draw->m_press_pos.toPoint() : m_draw->m_sp[pen];
        Select().release(pen, kind, pos, press);
        // A moved, turned or resized object shows in the navigator of a zoomed page.
        if (View().state().m_scale > 1.0)
            UpdateNaviImage();
    };
    // Undo and redo change the records under the selection: it goes.
    auto undoState = e.hooks.undoStateChanged;
    e.hooks.undoStateChanged = [this, undoState] {
        if (undoState)
            undoState();
        if (Selection().state().m_selectTool && Selection().state().m_selectTool->busy == 0 &&
            !Selection().state().m_selectTool->sel.isEmpty())
            Selection().state().m_selectTool->clearSelection();
    };
    if (!Selection().state().m_objectGuides)
        Init_obj_select_btns(dpiRatio);
    if (ui)
        wiring::wire(*this, this, wiring::kObjectButtonRows);
}

void Note_MainDialog::SelectListClear()
{
    Select().clearSelection();
}

void Note_MainDialog::DrawSelectObjectArea()
{
    SyncViewToDrawing();
    Select().drawFrame();
}

void Note_MainDialog::FindObjectFromPoint(int x, int y, int, int, int type)
{
    SyncViewToDrawing();
    Select().findAtPoint(QPoint(x, y), type);
}

void Note_MainDialog::FindObjectFromArea(int x1, int y1, int x2, int y2, int type)
{
    SyncViewToDrawing();
    Select().findInArea(QPoint(x1, y1), QPoint(x2, y2), type);
}

void Note_MainDialog::OptLassoToolOnOff(bool is_on)
{
    qDebug() << "call OptLassoToolOnOff() | is_on : " << is_on;
    Select().lassoOn = is_on;
}

void Note_MainDialog::OptObjectBtn(bool bChecked)
{
    qDebug() << "call OptObjectBtn | bChecked : " << bChecked;
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    setCursor(m_cursors.set().m_cursorArrow);
}

void Note_MainDialog::OptNewSelectBtn(int px, QString btnName)
{
    qDebug() << "call OptNewSelectBtn | " << px << btnName << Form().state().m_nClientLevel;
    if (btnName == QLatin1String("ekSelect") || btnName == QLatin1String("ekMoveAll"))
        CountUse(btnName == QLatin1String("ekSelect") ? 1001 : 1030);
    // The other bars show the same tool as the one pressed.
    const bool moveAll = btnName == QLatin1String("ekMoveAll");
    const DockedLayout::Followers follow = DockedLayout::SelectFollowers(Config().menu_location, px, width());
    for (const auto& bar : {std::make_pair(follow.floating, static_cast<BoardToolBar*>(FloatingWidgetNew)),
                            std::make_pair(follow.docked1, static_cast<BoardToolBar*>(HorizontalWidget)),
                            std::make_pair(follow.docked2, static_cast<BoardToolBar*>(HorizontalWidget2))})
        if (bar.first && bar.second)
            bar.second->SetBtnChecked(moveAll ? BarToolGroup::MoveAll : BarToolGroup::Select, true);
    DrawingEngine& e = Draw();
    if (moveAll && !Select().sel.isEmpty()) {
        SyncViewToDrawing();
        Select().dropSelection();
    }
    Widget_Clear(btnName);
    const int kind = EventKinds::fromName(btnName);
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, kind);
    if (e.tools.state().event_kind[0] == ekMoveAll) {
        setCursor(m_cursors.set().m_cursorSizeAll);
    } else {
        setCursor(m_cursors.set().m_cursorLasso);
        qDebug() << "=== <A> OptLassoToolOnOff | ON ===";
        OptLassoToolOnOff(true);
    }
}

void Note_MainDialog::OptMenuDelete()
{
    if (!Select().sel.isEmpty())
        CountUse(1058);
    SyncViewToDrawing();
    Select().deleteSelection();
}

void Note_MainDialog::OptMenuAll()
{
    CountUse(1059);
    SyncViewToDrawing();
    Select().selectAll();
    DrawingEngine& e = Draw();
    for (int i = 0; i < 10; ++i)
        e.tools.setKind(i, ekSelect);
    // Every bar shows the select tool; the bars in use also report it.
    for (BoardToolBar* bar : {static_cast<BoardToolBar*>(HorizontalWidget),
                              static_cast<BoardToolBar*>(HorizontalWidget2),
                              static_cast<BoardToolBar*>(FloatingWidgetNew)})
        if (bar)
            bar->SetBtnChecked(3, true);
    for (BoardToolBar* bar : MenuBars())
        bar->ChangeSelectBtn(QStringLiteral("ekSelect"));
    OptSetCursor();
}

void Note_MainDialog::OptMenuReset()
{
    if (Select().sel.isEmpty())
        return;
    CountUse(1060);
    SyncViewToDrawing();
    Select().resetSelection();
}

void Note_MainDialog::Slot_ObjSelect_Delete()
{
    qDebug() << "call Slot_ObjSelect_Delete";
    OptMenuDelete();
}

void Note_MainDialog::Slot_ObjSelect_Menu()
{
    qDebug() << "call Slot_ObjSelect_Menu";
    if (RightMenuWidgetNew && RightMenuWidgetNew->isVisible())
        RightMenuWidgetNew->hide();
    Note_RightMenuWidgetNew* bar = RightMenuWidgetNew2;
    if (!bar || !Selection().state().m_objectGuides)
        return;
    // The menu button toggles its bar.
    if (bar->isVisible()) {
        bar->hide();
        return;
    }
    const ObjectSelection& sel = Select().sel;
    const QPushButton* menu = Selection().state().m_objectGuides->menuButton();
    if (!menu->isVisible() || sel.isEmpty())
        return;
    const bool turned = sel.size() == 1 && sel.m_sel_angle != 0;
    bar->SetEnableInvert(false);
    bar->SetEnablePaste(false);
    bar->SetEnableAll(false);
    bar->SetEnableReset(false);
    bar->SetEnableCut(true);
    bar->SetEnableCopy(true);
    bar->SetEnableDelete(true);

    const int w = bar->width();
    const QRect mg = menu->geometry();
    const QRect& frame = sel.m_selected_boundary;
    const bool outside = Selection().state().m_objectGuides->outside();
    QPoint at = turned ? mg.topRight() : frame.topRight();
    if (outside)
        at = QPoint(mg.topRight().x() + 10, mg.topRight().y());
    else
        at.rx() += 10;
    if (at.x() + w > m_view_width) {
        // No room on the right: the bar goes to the left of the selection.
        if (!turned && !outside) {
            qDebug() << "=== Slot_ObjSelect_Menu | MENU === 1";
            at = QPoint(at.x() - w - frame.width() - mg.width(), at.y() - 4);
        } else if (!turned) {
            qDebug() << "=== Slot_ObjSelect_Menu | MENU === 2";
            at = QPoint(int(at.x() - w - frame.width() - 2.5 * mg.width()), at.y() - 4);
        } else {
            qDebug() << (outside ? "=== Slot_ObjSelect_Menu | MENU === 4"
                                 : "=== Slot_ObjSelect_Menu | MENU === 3");
            at = QPoint(mg.left() - w - 10, at.y() + 4);
        }
    } else {
        at.ry() += turned ? 4 : -4;
    }
    bar->move(at);
    bar->SetButtonDatas();
    bar->show();
    bar->raise();
}

void Note_MainDialog::Slot_ObjSelect_Rotate()
{
    qDebug() << "call Slot_ObjSelect_Rotate";
}

void Note_MainDialog::Slot_ObjSelect_Resize()
{
    qDebug() << "call Slot_ObjSelect_Resize";
}
