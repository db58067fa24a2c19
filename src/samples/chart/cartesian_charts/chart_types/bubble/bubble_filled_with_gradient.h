#pragma once

#include "model/sample_view.h"

// Bubbles filled with a linear gradient.
class BubbleGradient : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("BubbleGradient"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
