#pragma once

#include "model/sample_view.h"

// One column series of six countries with a handler for every chart and series event, each of
// which does nothing.
class Events : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("Events"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
