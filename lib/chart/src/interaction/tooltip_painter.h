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
// The size of the box that holds a tooltip's content.
QSizeF tooltipSize(const TooltipContent& content, const TooltipBehavior& behavior);
// The box at a place of the caller's choosing, with a nub towards `nubTo` from the side facing it
// (none when unset), and the content inside.
void paintTooltipBox(QPainter& p, const QRectF& box, std::optional<QPointF> nubTo, const TooltipContent& content,
                     const TooltipBehavior& behavior, const Theme& theme, double opacity);

}  // namespace chart
