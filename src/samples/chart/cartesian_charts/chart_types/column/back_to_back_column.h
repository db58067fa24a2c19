#pragma once

#include "model/sample_view.h"

// Three overlapping column series centred on one position.
class ColumnBack : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnBack"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
