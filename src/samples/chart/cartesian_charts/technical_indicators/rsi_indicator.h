#pragma once

#include "model/sample_view.h"

// The relative strength index on its own axis, with overbought and oversold lines.
class RSIIndicator : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RSIIndicator"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
