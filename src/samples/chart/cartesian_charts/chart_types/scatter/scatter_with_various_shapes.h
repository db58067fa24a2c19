#pragma once

#include "model/sample_view.h"

// Scatter series as diamonds, triangles and pentagons.
class ScatterShapes : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ScatterShapes"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
