#pragma once

#include "model/sample_view.h"

// Yearly investment as a spline area with a left-to-right gradient and markers of their own colour.
class HorizantalGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("HorizantalGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
