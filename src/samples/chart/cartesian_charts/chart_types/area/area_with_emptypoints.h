#pragma once

#include "model/sample_view.h"

// An area with two missing years, left as a gap.
class AreaEmpty : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AreaEmpty"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
