#pragma once

#include "model/sample_view.h"

// Two scatter series zoomed on both axes by a rectangle drawn after a long press; drags pan them.
class DefaultZooming : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultZooming"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
