#pragma once

#include "model/sample_view.h"

// Three scatter series of circles over years.
class ScatterDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ScatterDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
