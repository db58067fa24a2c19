#pragma once

#include "model/sample_view.h"

// Two lines; an add button appends a further line of seven random points, a remove button takes
// away the last line.
class AddSeries : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("AddSeries"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
