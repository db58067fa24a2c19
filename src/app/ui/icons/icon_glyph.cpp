/*
 * Paints one icon-font glyph in a fixed square, rendering it anew at each paint so the current
 * palette and screen ratio apply.
 */
#include "app/ui/icons/icon_glyph.h"

#include <QPainter>

#include "app/ui/icons/icon_font.h"

IconGlyph::IconGlyph(char32_t codePoint, int size, QPalette::ColorRole role, QWidget* parent)
    : QWidget(parent), codePoint_(codePoint), role_(role) {
  setObjectName(QStringLiteral("icon"));
  setFixedSize(size, size);
}

void IconGlyph::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.drawPixmap(0, 0, IconFont::pixmap(codePoint_, qMin(width(), height()), color(), devicePixelRatioF()));
}
