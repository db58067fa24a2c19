#pragma once

#include "model/sample_view.h"

// Ten yearly values from 200 to 11000 on a logarithmic y axis.
class LogarithmicAxisDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("LogarithmicAxisDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
