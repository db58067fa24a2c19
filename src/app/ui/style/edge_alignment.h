#pragma once

#include <Qt>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The leading (trailing) edge of `widget`'s layout direction as an absolute alignment: a text
// keeps to that edge whatever the direction of its own script, such as a Latin name on an
// Arabic page, which would otherwise align by its own direction.
Qt::Alignment leadingEdge(const QWidget& widget);
Qt::Alignment trailingEdge(const QWidget& widget);

// Keeps `label`'s text at its leading (or trailing) edge with `vertical` alignment, `inset`
// pixels from that edge, also after the label moves into a page of the other direction.
void keepToLeadingEdge(QLabel& label, int inset = 0, Qt::Alignment vertical = Qt::AlignVCenter);
void keepToTrailingEdge(QLabel& label, int inset = 0, Qt::Alignment vertical = Qt::AlignVCenter);

// Keeps `field`'s placeholder and typed text at its leading edge, in either direction.
void keepToLeadingEdge(QLineEdit& field);
// Keeps every line of `field`'s text at its leading edge, as a line edit's.
void keepToLeadingEdge(QPlainTextEdit& field);
