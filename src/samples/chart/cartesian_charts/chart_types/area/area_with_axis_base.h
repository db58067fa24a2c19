#pragma once

#include "model/sample_view.h"

// An area over countries whose category axis crosses the value axis at -2.
class AreaAxisCrossingBaseValue : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AreaAxisCrossingBaseValue"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
