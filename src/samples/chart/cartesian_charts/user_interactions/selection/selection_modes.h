#pragma once

#include "model/sample_view.h"

// Three age groups for five countries as columns; a tap selects one point.
class DefaultSelection : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultSelection"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
