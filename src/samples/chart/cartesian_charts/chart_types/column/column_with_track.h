#pragma once

#include "model/sample_view.h"

// Rounded columns in front of a track.
class ColumnTracker : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ColumnTracker"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
