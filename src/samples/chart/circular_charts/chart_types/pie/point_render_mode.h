#pragma once

#include "model/sample_view.h"

// A pie drawn as one sweep through its slices' colours.
class PiePointRenderMode : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("PiePointRenderMode"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
