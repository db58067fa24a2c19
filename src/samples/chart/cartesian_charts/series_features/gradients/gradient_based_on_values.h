#pragma once

#include "model/sample_view.h"

// Monthly temperatures as columns filled by one gradient over the plot's height.
class GradientComparison : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("GradientComparison"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
