#pragma once

#include <QByteArray>
#include <QImage>
#include <chart/view/chart_description.h>

namespace chart {

// Renders a description, fully drawn (no animation, no tooltip), into an image of a logical size
// at a pixel ratio. A chart without a background colour is drawn on `background`.
QImage renderToImage(const ChartDescription& description, QSize logicalSize, qreal pixelRatio = 1,
                     const QColor& background = Qt::transparent);
// Paints a description into any painter and rectangle (a PDF page, another widget).
void paintChart(QPainter& painter, const QRectF& rect, const ChartDescription& description);
QByteArray encodePng(const QImage& image);

}  // namespace chart
