#pragma once
// Finds the texts a window cuts off: every visible label and button under a
// widget whose text is wider (or, wrapped, higher) than the room it is given,
// measured with the font the widget really draws with, in the room the
// program's own fitting gives the control's text.

#include "panels/controls/TextFit.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QVector>
#include <QWidget>

struct CutText {
    QString where; // object names from the searched widget down
    QString text;
    int need = 0;
    int room = 0;
};

inline QString textFitPath(const QWidget* w, const QWidget* root)
{
    QStringList names;
    for (const QWidget* p = w; p && p != root; p = p->parentWidget())
        names.prepend(p->objectName().isEmpty() ? QString::fromLatin1(p->metaObject()->className())
                                                : p->objectName());
    return names.join(QLatin1Char('/'));
}

inline QString textFitPlain(const QString& text, Qt::TextFormat format)
{
    if (format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument doc;
        doc.setHtml(text);
        return doc.toPlainText();
    }
    return text;
}

inline int textFitWidest(const QFontMetrics& fm, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = qMax(widest, fm.horizontalAdvance(line));
    return widest;
}

// A pixel of slack for rounding in the metrics.
inline QVector<CutText> cutTexts(const QWidget* root)
{
    QVector<CutText> cut;
    const auto check = [&](const QWidget* w, const QString& text, int need, int room) {
        if (need > room + 1)
            cut.append({textFitPath(w, root), text, need, room});
    };
    for (const QWidget* w : root->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->width() <= 1 || w->height() <= 1)
            continue;
        const QFontMetrics fm = w->fontMetrics();
        if (const auto* label = qobject_cast<const QLabel*>(w)) {
            const QString text = textFitPlain(label->text(), label->textFormat()).trimmed();
            if (text.isEmpty())
                continue;
            const int room = textfit::textRoom(label);
            if (label->wordWrap()) {
                const int need = label->heightForWidth(label->width());
                if (need > label->height() + 1)
                    cut.append({textFitPath(w, root), text, need, label->height()});
                for (const QString& word : text.split(QRegExp(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
                    check(w, text, fm.horizontalAdvance(word), room);
            } else {
                check(w, text, textFitWidest(fm, text), room);
            }
        } else if (const auto* combo = qobject_cast<const QComboBox*>(w)) {
            // Every item may become the shown one.
            for (int i = 0; i < combo->count(); ++i)
                check(w, combo->itemText(i), fm.horizontalAdvance(combo->itemText(i)),
                      textfit::textRoom(combo));
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(w)) {
            QString text = button->text();
            text.remove(QRegExp(QStringLiteral("&(?!&)")));
            if (text.trimmed().isEmpty())
                continue;
            check(w, text, textFitWidest(fm, text), textfit::textRoom(button));
            // A push button centres its text: the text keeps clear of both
            // edges by the larger of its paddings, not only of one.
            if (qobject_cast<const QPushButton*>(w) && button->icon().isNull()) {
                QStyleOptionButton opt;
                opt.initFrom(button);
                opt.text = button->text();
                const QRect c = button->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, button);
                const int inset = qMax(c.left(), button->width() - 1 - c.right());
                if (inset > 0)
                    check(w, text, textFitWidest(fm, text), button->width() - 2 * inset);
            }
        }
    }
    return cut;
}

inline QString describeCutTexts(const QVector<CutText>& cut)
{
    QStringList lines;
    for (const CutText& c : cut)
        lines.append(
            QStringLiteral("%1 \"%2\" needs %3, has %4").arg(c.where, c.text).arg(c.need).arg(c.room));
    return lines.join(QLatin1Char('\n'));
}
