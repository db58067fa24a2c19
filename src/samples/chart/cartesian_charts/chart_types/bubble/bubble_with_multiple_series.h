#pragma once

#include "model/sample_view.h"

// Four bubble series of countries grouped by continent.
class BubbleMultiSeries : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BubbleMultiSeries"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
