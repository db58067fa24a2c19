#pragma once

#include "model/sample_view.h"

// Nine countries' populations on a reversed logarithmic y axis.
class LogarithmicAxisInversed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LogarithmicAxisInversed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
