#pragma once

#include <QHash>
#include <QPainter>

#include "view/scene.h"

namespace chart {

// Replaces the tokens (point.x, point.y, series.name, ...) of a tooltip format.
QString formatTooltip(const QString& format, const QHash<QString, QString>& tokens);
// The tooltip box with its nub pointing at the anchor, above it where it fits, else below.
void paintTooltip(QPainter& p, const QRectF& bounds, const TooltipContent& content, const TooltipBehavior& behavior,
                  const Theme& theme, double opacity);

}  // namespace chart
