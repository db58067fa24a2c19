#pragma once

#include <optional>

#include <QColor>

#include "model/sample_view.h"

// Monthly temperatures as columns coloured by temperature band.
class PointColorMapper : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PointColorMapper"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace point_color_mapper_sample {
// A temperature's colour by its band; none where no band holds it (the series colour shows).
std::optional<QColor> getPointColor(double y);
}  // namespace point_color_mapper_sample
