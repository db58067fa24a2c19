#pragma once

#include <Qt>

class QWidget;

// The leading (trailing) edge of `widget`'s layout direction as an absolute alignment: a text
// keeps to that edge whatever the direction of its own script, such as a Latin name on an
// Arabic page, which would otherwise align by its own direction.
Qt::Alignment leadingEdge(const QWidget& widget);
Qt::Alignment trailingEdge(const QWidget& widget);
