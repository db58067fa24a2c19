#pragma once

#include "model/sample_view.h"

// Three lines over half-yearly dates with a trackball floating one tooltip per series.
class DefaultTrackball : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DefaultTrackball"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
