#pragma once

#include "model/sample_view.h"

// MACD on its own axis: the MACD line, its signal line and the histogram between them.
class MACDIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("MACDIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
