#pragma once

#include "model/sample_view.h"

// Columns drawn from the x axis' crossing value -2.
class ColumnAxisCrossingBaseValue : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnAxisCrossingBaseValue"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
