#pragma once

#include "model/sample_view.h"

// A band ten units wide along a random walk over dated points.
class RangeArea : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RangeArea"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
