#pragma once

#include "model/sample_view.h"

// Five networks' gradient columns whose tooltip is a picture beside the percentage.
class TooltipTemplate : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("TooltipTemplate"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
