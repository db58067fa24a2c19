#pragma once

#include <chart/view/chart_description.h>
#include <memory>

#include "view/scene.h"

namespace chart {

// The theme a description is drawn with: its own, else by the background it sits on.
Theme themeFor(const ChartDescription& d, const QColor& surroundings);
std::unique_ptr<Scene> makeScene(const ChartDescription& d, const QRectF& bounds, const Theme& theme,
                                 const Runtime* runtime);
// The description's series and tooltip, where it has them.
const SeriesBase* seriesOf(const ChartDescription& d, int index);
int seriesCount(const ChartDescription& d);
const TooltipBehavior* tooltipOf(const ChartDescription& d);
const TrackballBehavior* trackballOf(const ChartDescription& d);
const CrosshairBehavior* crosshairOf(const ChartDescription& d);
QString keyOf(const ChartDescription& d);

}  // namespace chart
