#include "app/ui/style/edge_alignment.h"

#include <QWidget>

Qt::Alignment leadingEdge(const QWidget& widget) {
  return Qt::AlignAbsolute | (widget.isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft);
}

Qt::Alignment trailingEdge(const QWidget& widget) {
  return Qt::AlignAbsolute | (widget.isRightToLeft() ? Qt::AlignLeft : Qt::AlignRight);
}
