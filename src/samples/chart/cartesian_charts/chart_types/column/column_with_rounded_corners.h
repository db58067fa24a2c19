#pragma once

#include "model/sample_view.h"

// Rounded columns with labels inside the plot.
class ColumnRounded : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnRounded"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
