/*
 * Turns layouts drawn for 96 DPI into sizes for the primary screen and gives the dialogs their
 * common look. The caller passes the factor from scale() into the geometry functions, which read a
 * widget's current size and write the scaled one back. Those functions must run once per widget,
 * since a second call scales the scaled size again. showCentred() takes the size as it stands and
 * so belongs after the scaling.
 */
#include "updater/Display.h"

#include <QCursor>
#include <QFile>
#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QGuiApplication>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QScreen>
#include <QSvgRenderer>
#include <QWidget>

namespace renewel::display
{

int screenDpi()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return 96;
    const int dpi = int(screen->logicalDotsPerInchX());
    return dpi > 0 ? dpi : 96;
}

double scale()
{
    return screenDpi() / 96.0;
}

void applyUiFont(QWidget* w)
{
    if (QLocale().language() == QLocale::Korean)
        return;
    QFont f = w->font();
    f.setFamily(QStringLiteral("Segoe UI"));
    w->setFont(f);
}

QPixmap svgPixmap(const QString& resource, const QSize& size)
{
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return QPixmap();
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid())
        return QPixmap();
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, which would show wherever the drawing leaves gaps.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return QPixmap::fromImage(image);
}

void scaleGeometry(QWidget* w, double s, bool recentre)
{
    const QRect g = w->geometry();
    const QRect r(scaled(g.x(), s), scaled(g.y(), s), scaled(g.width(), s), scaled(g.height(), s));
    w->setGeometry(r);
    if (!recentre)
        return;
    w->adjustSize();
    const QSize n = w->size();
    // Only the height is centred, the left edge stays: a scaled y of 60 and height of 30 with a
    // fitted height of 24 gives y = 63.
    w->setGeometry(r.x(), r.y() + (r.height() - n.height()) / 2, n.width(), n.height());
}

void moveWidgetBy(QWidget* w, int dx)
{
    w->move(w->x() + dx, w->y());
}

void styleDialogFrame(QWidget* dialog, QFrame* frame, double s)
{
    applyUiFont(dialog);
    dialog->setFixedSize(scaled(dialog->width(), s), scaled(dialog->height(), s));
    frame->move(scaled(21, s), scaled(21, s));
    frame->resize(scaled(frame->width(), s), scaled(frame->height(), s));
    frame->setStyleSheet(QStringLiteral("QFrame {background-color: #4d4d4d;border-radius: %1px;border-style: "
                                        "solid;border-width: 2px;border-color: #888888;}")
                             .arg(scaled(10, s)));
    auto* shadow = new QGraphicsDropShadowEffect(frame);
    shadow->setBlurRadius(scaled(21, s));
    shadow->setOffset(0, 0);
    shadow->setColor(QColor(255, 255, 255, 127));
    frame->setGraphicsEffect(shadow);
}

void showCentred(QWidget* w)
{
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // On a free area of 1920 x 1040 at the origin, a 400 x 200 window lands at (959 - 199, 519
        // - 99) = (760, 420).
        w->move(area.center() - w->rect().center());
    }
    w->show();
}

} // namespace renewel::display
