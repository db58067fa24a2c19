#pragma once

#include "model/sample_view.h"

// Two yearly percentages as splines with markers and data labels.
class DataLabelDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DataLabelDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
