#pragma once

#include "model/sample_view.h"

// Bollinger bands over the prices: a grey band between a red and a green line.
class BollingerIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BollingerIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
