#pragma once

// The glide that carries a flung floating bar to the window's edge; a new
// fling stops the glide before it.

#include "mainwindow/startup/LazyPanel.h"

#include <QPoint>

#include <functional>

class Note_FloatingWidgetNew;
class QPropertyAnimation;
class QWidget;

class FloatingBarGlide
{
public:
    struct Parts {
        QWidget* window = nullptr; // owns the glide
        LazyPanel<Note_FloatingWidgetNew>* bar = nullptr;
    };
    // The glide's steps and end reach the window through its rows.
    using Wire = std::function<void(QPropertyAnimation* glide)>;

    FloatingBarGlide(const Parts& parts, Wire wire) : m_parts(parts), m_wire(std::move(wire)) {}

    void glide(QPoint from, QPoint to, double distance);

private:
    Parts m_parts;
    Wire m_wire;
};
