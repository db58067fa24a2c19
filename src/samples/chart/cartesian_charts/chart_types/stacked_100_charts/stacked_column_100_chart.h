#pragma once

#include "model/sample_view.h"

// Four columns stacked as shares of each quarter, labelled.
class StackedColumn100Chart : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("StackedColumn100Chart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
