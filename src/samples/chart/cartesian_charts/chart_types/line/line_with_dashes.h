/*
 * Declares a view that leaves its chart to the state made by createState().
 */
#pragma once

#include "model/sample_view.h"

// Four dashed lines with markers.
class LineDashed : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LineDashed"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
