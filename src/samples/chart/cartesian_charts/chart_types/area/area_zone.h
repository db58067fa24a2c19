#pragma once

#include "model/sample_view.h"

// An area coloured in four seasonal bands by a gradient, with a season key.
class AreaZone : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AreaZone"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
