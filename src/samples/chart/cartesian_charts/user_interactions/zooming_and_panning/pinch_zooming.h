#pragma once

#include "model/sample_view.h"

// An area series of 326 dated values zoomed along the x axis by pinching; drags pan it.
class DefaultPanning : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultPanning"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
