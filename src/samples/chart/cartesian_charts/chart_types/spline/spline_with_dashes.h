/*
 * Declares the view for the dashed spline sample; the rows and chart setup belong to its state.
 */
#pragma once

#include "model/sample_view.h"

// Three dashed splines with markers.
class SplineDashed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("SplineDashed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
