#pragma once

#include "model/sample_view.h"

// Radial bars past their daily goal.
class OverfilledRadialBar : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("OverfilledRadialBar"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
