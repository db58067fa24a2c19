#pragma once

#include <QPainter>

#include "view/scene.h"

namespace chart {

// The trackball over a chart: its line, the markers on the tracked points and its tooltips; floating
// tooltips stand beside their points and are moved apart where they would overlap.
void paintTrackball(QPainter& p, const QRectF& bounds, const Tracking& shown, const TrackballBehavior& behavior,
                    const Theme& theme);
// The crosshair over a chart: its lines and the tooltips on the axes.
void paintCrosshair(QPainter& p, const QRectF& bounds, const CrosshairShown& shown, const CrosshairBehavior& behavior,
                    const Theme& theme);

}  // namespace chart
