#pragma once

#include "model/sample_view.h"

// Columns drawn by a custom painter as arrows that rise into place.
class ColumnVertical : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnVertical"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
