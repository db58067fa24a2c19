/*
 * Renders the widget a key points at into an image, through a link that copies of the key share,
 * so attaching through one copy is seen by the others.
 */
#include "app/ui/widget/chart_key.h"

#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>

struct ChartKey::Link {
  QPointer<QWidget> widget;
};

ChartKey::ChartKey() : link_(std::make_shared<Link>()) {}

void ChartKey::attach(QWidget* widget) const { link_->widget = widget; }

QWidget* ChartKey::widget() const { return link_->widget; }

QImage ChartKey::capture(qreal pixelRatio) const {
  QWidget* w = link_->widget;
  if (!w) return {};
  const QSize size = w->size().isEmpty() ? w->sizeHint() : w->size();
  const QColor background = w->palette().color(QPalette::Window);
  if (const auto* view = qobject_cast<const chart::ChartView*>(w)) {
    return chart::renderToImage(view->chart(), size, pixelRatio, background);
  }
  // A 300 x 200 widget at ratio 3 gives 900 x 600 pixels; with the ratio set on the image, render
  // still paints in widget units.
  QImage image((QSizeF(size) * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(pixelRatio);
  image.fill(background);
  if (w->size() != size) w->resize(size);
  // DrawChildren without DrawWindowBackground keeps the background filled in above.
  w->render(&image, {}, {}, QWidget::DrawChildren);
  return image;
}

QByteArray ChartKey::capturePng(qreal pixelRatio) const {
  const QImage image = capture(pixelRatio);
  return image.isNull() ? QByteArray() : chart::encodePng(image);
}
