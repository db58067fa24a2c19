#pragma once

#include "model/sample_view.h"

// A pie with a wrapped legend.
class LegendOptions : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LegendOptions"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
