/*
 * Makes control texts fit after a window or panel appears. installTextFit puts one watcher on the
 * application; a show event of a root widget queues fitTexts, which walks the visible controls
 * below it. Labels and buttons go through fitOne, which widens the control if the space is free
 * and otherwise elides the text, while combo boxes can only be widened. Two dynamic properties on
 * a control remember its full and its elided text, so the fitting can run repeatedly and start
 * from the full text again.
 */
#include "panels/controls/TextFit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>

namespace textfit
{

namespace
{

const char* const kFullText = "textfit_full_text";

// Takes a label or a button only; for another kind the button pointer would be null. A label with
// a contents width of 100, margin 2 and indent 5 has 100 - 4 - 5 = 91. A negative indent, Qt's
// default, counts as 0.
int labelOrButtonRoom(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->contentsRect().width() - 2 * label->margin() - qMax(0, label->indent());
    const auto* button = qobject_cast<const QAbstractButton*>(w);
    QStyleOptionButton opt;
    opt.initFrom(button);
    opt.text = button->text();
    opt.icon = button->icon();
    opt.iconSize = button->iconSize();
    QStyle::SubElement element = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(w))
        element = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(w))
        element = QStyle::SE_RadioButtonContents;
    else if (!qobject_cast<const QPushButton*>(w))
        return button->contentsRect().width();
    int room = button->style()->subElementRect(element, &opt, button).width();
    // The icon shares the contents area with the text, so its width and a 4 pixel gap are taken
    // off.
    if (element == QStyle::SE_PushButtonContents && !button->icon().isNull())
        room -= button->iconSize().width() + 4;
    return room;
}

QString shownText(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->text();
    // The unchecked cast relies on isFitted having let through only labels and buttons.
    return static_cast<const QAbstractButton*>(w)->text();
}

void setShownText(QWidget* w, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else
        static_cast<QAbstractButton*>(w)->setText(text);
}

Qt::Alignment horizontalAlignment(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return label->alignment() & Qt::AlignHorizontal_Mask;
    return qobject_cast<const QPushButton*>(w) ? Qt::AlignHCenter : Qt::AlignLeft;
}

// A sibling in the way: any shown one that overlaps the wanted area, except
// the backgrounds the control stands on.
bool roomIsFree(const QWidget* w, const QRect& wanted)
{
    const QWidget* parent = w->parentWidget();
    if (!parent || !parent->rect().contains(wanted))
        return false;
    // Looks at current geometries, so a control widened earlier in the same pass already blocks
    // the ones after it.
    for (const QObject* o : parent->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(o);
        if (!sibling || sibling == w || sibling->isHidden() || sibling->isWindow())
            continue;
        // A sibling that covers the control completely is taken as its background; one that
        // overlaps it only partly still counts as in the way.
        if (sibling->geometry().contains(w->geometry()))
            continue;
        if (sibling->geometry().intersects(wanted))
            return false;
    }
    return true;
}

void fitOne(QWidget* w)
{
    QString text = shownText(w);
    const QVariant full = w->property(kFullText);
    // An elided text that was set again by its panel is the panel's new text.
    if (full.isValid() && text != w->property("textfit_elided").toString()) {
        w->setProperty(kFullText, QVariant());
        w->setProperty("textfit_elided", QVariant());
    } else if (full.isValid()) {
        // Measure the full text, not the elided one, so that it comes back once there is room.
        text = full.toString();
    }
    // A rich text (a link) can only be given room, not elided.
    const bool rich = Qt::mightBeRichText(text);
    QString plain = text;
    if (rich) {
        QTextDocument doc;
        doc.setHtml(text);
        plain = doc.toPlainText();
    }
    // Texts with a line break, including rich texts of several paragraphs, are left as they are.
    if (plain.isEmpty() || plain.contains(QLatin1Char('\n')))
        return;
    const QFontMetrics fm = w->fontMetrics();
    const int room = labelOrButtonRoom(w);
    // In plain text an ampersand marks the shortcut letter and is not drawn: "&Save" is measured
    // as "Save".
    const int need = fm.horizontalAdvance(rich ? plain : QString(plain).remove(QLatin1Char('&')));
    if (need <= room) {
        // The two properties stay set here. The next run sees that the shown text is no longer the
        // elided one and clears them.
        if (full.isValid())
            setShownText(w, text);
        return;
    }
    // The edge that moves is the one away from the alignment, so the text keeps its place. With
    // need 120 and room 100, grow is 21: a left-aligned control gains 21 on the right, a centred
    // one 11 on both sides.
    const int grow = need - room + 1;
    QRect wanted = w->geometry();
    const Qt::Alignment align = horizontalAlignment(w);
    if (align & Qt::AlignRight)
        wanted.setLeft(wanted.left() - grow);
    else if (align & (Qt::AlignHCenter | Qt::AlignJustify))
        wanted.adjust(-(grow + 1) / 2, 0, (grow + 1) / 2, 0);
    else
        wanted.setRight(wanted.right() + grow);
    if (roomIsFree(w, wanted)) {
        w->setGeometry(wanted);
        if (full.isValid())
            setShownText(w, text);
        return;
    }
    if (rich)
        return;
    const QString elided = fm.elidedText(text, Qt::ElideRight, room);
    // Stored for the next run, which compares the shown text with the elided one to tell its own
    // shortening from a new text set by the panel.
    w->setProperty(kFullText, text);
    w->setProperty("textfit_elided", elided);
    if (w->toolTip().isEmpty() || w->toolTip() == text)
        w->setToolTip(text);
    setShownText(w, elided);
}

// The widest of a combo box's items: any of them may become the shown one.
int widestItem(const QComboBox* combo)
{
    int widest = 0;
    for (int i = 0; i < combo->count(); ++i)
        widest = qMax(widest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
    return widest;
}

// A combo box cannot elide its items; it gets room where there is some.
void fitCombo(QComboBox* combo)
{
    // With a widest item of 130 and room for 110 the box asks for 130 - 110 + 4 = 24 more on the
    // right. If that space is taken, it keeps its size.
    const int grow = widestItem(combo) - textRoom(combo) + 4;
    if (grow <= 0)
        return;
    QRect wanted = combo->geometry();
    wanted.setRight(wanted.right() + grow);
    if (roomIsFree(combo, wanted))
        combo->setGeometry(wanted);
}

// Wrapping labels and labels showing a picture are left out, since one line's width says nothing
// about them.
bool isFitted(const QWidget* w)
{
    if (const auto* label = qobject_cast<const QLabel*>(w))
        return !label->wordWrap() && label->pixmap(Qt::ReturnByValue).isNull();
    return qobject_cast<const QAbstractButton*>(w) != nullptr;
}

// Fits a shown window, panel or page once the event loop has laid it out.
class ShowWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // An application filter sees the events of all objects, so the cheap type test comes
        // first.
        if (event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        const QWidget* parent = w->parentWidget();
        // Roots are windows, scroll areas and direct children of a window; the controls inside are
        // reached through them, without a pass of their own.
        const bool root = w->isWindow() || qobject_cast<QScrollArea*>(w) || (parent && parent->isWindow());
        if (!root)
            return false;
        // By the time the timer fires the widget may have been deleted or hidden again, hence the
        // guarded pointer and the visibility test.
        QPointer<QWidget> guard(w);
        QTimer::singleShot(0, this, [guard] {
            if (guard && guard->isVisible())
                fitTexts(guard);
        });
        return false;
    }
};

} // namespace

int textRoom(const QWidget* control)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(control)) {
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.editable = combo->isEditable();
        opt.currentText = combo->currentText();
        return combo->style()
            ->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, combo)
            .width();
    }
    return labelOrButtonRoom(control);
}

void fitTexts(QWidget* root)
{
    // Goes through all levels below root, but not root itself. Hidden controls are skipped here
    // and are not measured until a later pass finds them visible.
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* combo = qobject_cast<QComboBox*>(w))
            fitCombo(combo);
        else if (isFitted(w))
            fitOne(w);
    }
}

void installTextFit(QObject* application)
{
    const QString name = QStringLiteral("textfit_show_watcher");
    // A second call finds the first watcher by name and does nothing; two watchers would fit
    // everything twice.
    if (application->findChild<QObject*>(name, Qt::FindDirectChildrenOnly))
        return;
    auto* watcher = new ShowWatcher(application);
    watcher->setObjectName(name);
    application->installEventFilter(watcher);
}

} // namespace textfit
