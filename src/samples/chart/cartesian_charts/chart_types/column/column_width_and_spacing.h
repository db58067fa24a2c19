#pragma once

#include "model/sample_view.h"

// Three column series with a chosen width and spacing.
class ColumnSpacing : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnSpacing"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
