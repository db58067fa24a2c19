#pragma once

#include "model/sample_view.h"

// Momentum on its own axis, with a red centre line at 100.
class MomentummIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("MomentummIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
