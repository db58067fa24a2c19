#pragma once

#include "model/sample_view.h"

// A line whose segments take their points' colours, with a trackball.
class LineMultiColor : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LineMultiColor"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
