#pragma once

#include "model/sample_view.h"

// Two bar series with a chosen width and spacing.
class BarSpacing : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BarSpacing"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
