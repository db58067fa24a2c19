#pragma once

#include "model/sample_view.h"

// Two lines with markers over years.
class LineDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LineDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
