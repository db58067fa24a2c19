// The cartesian scene's part in the chart events: label hit tests, selection and legend rendering.
#include <QImage>

#include "view/cartesian_scene.h"

namespace chart {

// Lays the visible series' labels out again through paintDataLabels and tests the boxes it
// collects in placed, so the answer follows the current theme, plot area and render handler. That
// handler is passed along here too, not only when painting.
std::optional<DataLabelTapArgs> CartesianScene::hitDataLabel(QPointF position) const {
  std::vector<const SeriesGeom*> labelled;
  for (const SeriesGeom& g : series_)
    if (g.visible && g.series->dataLabel.visible) labelled.push_back(&g);
  if (labelled.empty()) return std::nullopt;
  // Placing measures the texts; nothing is drawn on this image.
  QImage scratch(1, 1, QImage::Format_ARGB32_Premultiplied);
  QPainter p(&scratch);
  std::vector<PlacedDataLabel> placed;
  paintDataLabels(p, labelled, transposed_, theme_.text, plot_, chart_.onDataLabelRender, &placed);
  // The last drawn is on top.
  for (auto l = placed.rbegin(); l != placed.rend(); ++l)
    if (l->box.contains(position)) return DataLabelTapArgs{l->seriesIndex, l->pointIndex, l->text, position};
  return std::nullopt;
}

std::optional<AxisLabelTapArgs> CartesianScene::hitAxisLabel(QPointF position) const {
  // A hidden axis yields no hit, and a label has to be marked shown as well as contain the
  // position.
  const auto find = [&](const AxisScale& s, const QString& name) -> std::optional<AxisLabelTapArgs> {
    if (!s.axis().visible) return std::nullopt;
    for (const AxisLabel& l : s.labels())
      if (l.shown && l.rect.contains(position)) return AxisLabelTapArgs{name, l.text, l.value};
    return std::nullopt;
  };
  // The primary axes are asked first, so where label boxes overlap they win over an extra axis.
  // Extra axes report their own names.
  if (auto hit = find(xs_, QStringLiteral("primaryXAxis"))) return hit;
  if (auto hit = find(ys_, QStringLiteral("primaryYAxis"))) return hit;
  for (const AxisScale& s : extraScales_)
    if (auto hit = find(s, s.axis().name)) return hit;
  return std::nullopt;
}

int CartesianScene::dataIndex(PointRef ref) const {
  // Translates a place in the drawn order to a place in the data: with order 2, 0, 1, point 0 is
  // data index 2. A point outside the order, as in a series that stored none, is returned
  // unchanged.
  for (const SeriesGeom& g : series_)
    if (g.index == ref.series && ref.point >= 0 && std::size_t(ref.point) < g.order.size()) return g.order[std::size_t(ref.point)];
  return ref.point;
}

void CartesianScene::markSelection(const std::vector<PointRef>& selected) {
  if (selected.empty()) return;
  for (SeriesGeom& g : series_) {
    const auto& behavior = g.series->selectionBehavior;
    if (!behavior || !behavior->enable) continue;
    // A series without a selected point still gets a look, with an empty list, so its unselected
    // opacity and colour are known too.
    SelectionLook look{{}, behavior->selectedOpacity, behavior->unselectedOpacity, behavior->selectedColor,
                       behavior->unselectedColor};
    for (const PointRef& ref : selected)
      if (ref.series == g.index) look.points.push_back(ref.point);
    g.selection = std::move(look);
  }
}

void CartesianScene::renderLegendItems(std::vector<LegendItem>& items) const {
  if (!chart_.onLegendItemRender) return;
  for (LegendItem& item : items) {
    LegendRenderArgs args{item.text, item.ref.series, -1, item.color, item.icon};
    chart_.onLegendItemRender(args);
    // The handler changes args in place; only text, colour and icon are copied back, so its other
    // changes are dropped.
    item.text = args.text;
    item.color = args.color;
    item.icon = args.iconType;
  }
}

}  // namespace chart
