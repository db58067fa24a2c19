#pragma once

#include "model/sample_view.h"

// The country data as one bubble series.
class BubbleDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BubbleDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
