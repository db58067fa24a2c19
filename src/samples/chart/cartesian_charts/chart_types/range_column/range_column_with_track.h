#pragma once

#include "model/sample_view.h"

// Rounded range columns in front of a track.
class RangeColumnWithTrack : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("RangeColumnWithTrack"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
