#pragma once

#include "model/sample_view.h"

// A line of 45 points zoomed by pinching, double tapping or a rectangle; drags pan it.
class ButtonZooming : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ButtonZooming"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
