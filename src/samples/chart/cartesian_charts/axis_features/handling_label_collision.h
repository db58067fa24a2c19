#pragma once

#include "model/sample_view.h"

// Seven players' goal counts with long category labels.
class LabelAction : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LabelAction"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
