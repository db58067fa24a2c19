#pragma once

#include "model/sample_view.h"

// Three transposed waterfalls of three years side by side.
class VerticalWaterFall : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("VerticalWaterFall"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
