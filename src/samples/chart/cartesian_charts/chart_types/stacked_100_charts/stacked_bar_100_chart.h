#pragma once

#include "model/sample_view.h"

// Three bars stacked as shares of each month.
class StackedBar100Chart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedBar100Chart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
