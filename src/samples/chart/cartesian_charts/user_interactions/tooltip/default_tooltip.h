#pragma once

#include "model/sample_view.h"

// Two lines over ten years with the tooltip's default settings.
class DefaultTooltip : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultTooltip"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
