#pragma once

#include <memory>

#include <QByteArray>
#include <QImage>

class QWidget;

// The identity of a shown chart, kept by the screen that shows it so that it can render
// the chart into an image for sharing. Copies share the chart they reach.
class ChartKey {
 public:
  static constexpr qreal kExportPixelRatio = 3;

  ChartKey();

  // buildChart marks the widget it made; the key forgets it when the widget is deleted.
  void attach(QWidget* widget) const;
  QWidget* widget() const;

  // The chart fully drawn (no animation, no tooltip) at a pixel ratio; a null image
  // when no chart is attached.
  QImage capture(qreal pixelRatio = kExportPixelRatio) const;
  // The same, encoded as PNG; empty when no chart is attached.
  QByteArray capturePng(qreal pixelRatio = kExportPixelRatio) const;

 private:
  struct Link;
  std::shared_ptr<Link> link_;
};
