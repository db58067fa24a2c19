#pragma once

#include "model/sample_view.h"

// A pie in Arabic, laid out right to left.
class LocalizationCircularChart : public LocalizationSampleView {
 public:
  using LocalizationSampleView::LocalizationSampleView;
  QString sampleClassName() const override { return QStringLiteral("LocalizationCircularChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
