#pragma once

#include "model/sample_view.h"

// Rounded bars over a grey track.
class BarTracker : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BarTracker"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
