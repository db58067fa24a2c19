/*
 * Draws a filled circle as a button, with a mark over it when selected.
 */
#include "app/ui/view/settings/color_swatch.h"

#include <QPainter>

#include "app/ui/icons/icon_font.h"

namespace {
constexpr char32_t kSelectedMarkIcon = 0xE5CA;
}  // namespace

ColorSwatch::ColorSwatch(const QString& name, int hue, const QColor& color, bool selected, int size, QWidget* parent)
    : QAbstractButton(parent), color_(color), selected_(selected) {
  setObjectName(QStringLiteral("colorSwatch"));
  // The properties let code that knows only a QObject read the name, hue and selection, which have
  // no getters.
  setProperty("colorName", name);
  setProperty("hue", hue);
  setProperty("selected", selected);
  setToolTip(QStringLiteral("%1, %2").arg(name).arg(hue));
  setFixedSize(size, size);
  setCursor(Qt::PointingHandCursor);
}

void ColorSwatch::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color_);
  painter.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
  if (!selected_) return;
  // Half the swatch but at least 8: a swatch of 40 gets a mark of 20, one of 12 a mark of 8.
  const int size = qMax(8, width() / 2);
  // Black on light colours and white on the others keeps the mark visible.
  const QColor mark = color_.lightnessF() > 0.6 ? QColor(Qt::black) : QColor(Qt::white);
  painter.drawPixmap((width() - size) / 2, (height() - size) / 2,
                     IconFont::pixmap(kSelectedMarkIcon, size, mark, devicePixelRatioF()));
}
