/*
 * Turns a chart description, a variant over the chart kinds, into the scene that draws it, and
 * answers questions about the description so that callers need not know which kind it holds. The
 * lookups try the kinds in turn and hand back pointers into the description itself, so such a
 * pointer lasts only while that description stays alive and unchanged. Null stands for a part the
 * kind does not have or the chart left out.
 */
#include "view/scene_factory.h"

#include "circular/circular_scene.h"
#include "funnel/funnel_scene.h"
#include "gauge/gauge_scene.h"
#include "view/cartesian_scene.h"

namespace chart {
namespace {

// A scene for an empty description: draws nothing.
class EmptyScene : public Scene {
 public:
  void paint(QPainter&, qint64) const override {}
  std::optional<PointRef> hitPoint(QPointF) const override { return std::nullopt; }
  bool animating(qint64) const override { return false; }
};

// Calls f with a pointer to the chart held. An empty description is passed as a null RadialGauge
// pointer, because f needs a complete chart type to compile against, so f must test for null
// before it reads a member.
template <class F>
auto visitChart(const ChartDescription& d, F f) {
  return std::visit(
      [&](const auto& c) {
        using T = std::decay_t<decltype(c)>;
        if constexpr (std::is_same_v<T, std::monostate>) return f(static_cast<const RadialGauge*>(nullptr));
        else return f(&c);
      },
      d);
}

}  // namespace

Theme themeFor(const ChartDescription& d, const QColor& surroundings) {
  return visitChart(d, [&](const auto* c) {
    if (!c) return Theme::forBackground(surroundings);
    if (c->theme) return *c->theme;
    // A background with alpha 0 shows what lies behind it, so the theme then follows the
    // surroundings; with alpha 1 or more the chart's own colour decides.
    return Theme::forBackground(c->backgroundColor && c->backgroundColor->alpha() ? *c->backgroundColor : surroundings);
  });
}

std::unique_ptr<Scene> makeScene(const ChartDescription& d, const QRectF& bounds, const Theme& theme,
                                 const Runtime* runtime) {
  if (const auto* c = std::get_if<CartesianChart>(&d))
    return std::make_unique<CartesianScene>(*c, bounds, theme, runtime);
  if (const auto* c = std::get_if<CircularChart>(&d))
    return std::make_unique<CircularScene>(*c, bounds, theme, runtime);
  if (const auto* c = std::get_if<RadialGauge>(&d)) return std::make_unique<GaugeScene>(*c, bounds, theme, runtime);
  if (const auto* c = std::get_if<FunnelChart>(&d)) return std::make_unique<FunnelScene>(*c, bounds, theme, runtime);
  // Pyramids share the funnel's scene class, which is constructed from either chart type.
  if (const auto* c = std::get_if<PyramidChart>(&d)) return std::make_unique<FunnelScene>(*c, bounds, theme, runtime);
  // Reached for an empty description, so the result is never null.
  return std::make_unique<EmptyScene>();
}

const SeriesBase* seriesOf(const ChartDescription& d, int index) {
  if (index < 0) return nullptr;
  // With three series, index 2 gives the last one and index 3 gives null.
  if (const auto* c = std::get_if<CartesianChart>(&d))
    return index < int(c->series.size()) ? &c->series[index] : nullptr;
  if (const auto* c = std::get_if<CircularChart>(&d))
    return index < int(c->series.size()) ? &c->series[index] : nullptr;
  // Funnels and pyramids hold a single series rather than a list, so only index 0 exists.
  if (const auto* c = std::get_if<FunnelChart>(&d)) return index == 0 ? &c->series : nullptr;
  if (const auto* c = std::get_if<PyramidChart>(&d)) return index == 0 ? &c->series : nullptr;
  return nullptr;
}

int seriesCount(const ChartDescription& d) {
  if (const auto* c = std::get_if<CartesianChart>(&d)) return int(c->series.size());
  if (const auto* c = std::get_if<CircularChart>(&d)) return int(c->series.size());
  // A gauge counts its axes here, yet seriesOf gives null for each of them, so a loop over this
  // count must still test the pointer.
  if (const auto* c = std::get_if<RadialGauge>(&d)) return int(c->axes.size());
  if (std::holds_alternative<FunnelChart>(d) || std::holds_alternative<PyramidChart>(d)) return 1;
  return 0;
}

// Says only that a tooltip is configured; whether it is enabled is left to the caller to check.
const TooltipBehavior* tooltipOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CartesianChart>(&d)) return c->tooltip ? &*c->tooltip : nullptr;
  if (const auto* c = std::get_if<CircularChart>(&d)) return c->tooltip ? &*c->tooltip : nullptr;
  if (const auto* c = std::get_if<FunnelChart>(&d)) return c->tooltip ? &*c->tooltip : nullptr;
  if (const auto* c = std::get_if<PyramidChart>(&d)) return c->tooltip ? &*c->tooltip : nullptr;
  return nullptr;
}

const TrackballBehavior* trackballOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CartesianChart>(&d)) return c->trackball ? &*c->trackball : nullptr;
  return nullptr;
}

const CrosshairBehavior* crosshairOf(const ChartDescription& d) {
  if (const auto* c = std::get_if<CartesianChart>(&d)) return c->crosshair ? &*c->crosshair : nullptr;
  return nullptr;
}

QString keyOf(const ChartDescription& d) {
  return visitChart(d, [](const auto* c) { return c ? c->key : QString(); });
}

}  // namespace chart
