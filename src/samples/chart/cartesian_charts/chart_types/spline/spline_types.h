#pragma once

#include "model/sample_view.h"

// One spline of the chosen type (natural).
class SplineTypes : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineTypes"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
