#pragma once

#include <QLocale>

#include "model/sample_view.h"

// A week's sales prices as columns, texts in the model's language, values in its compact currency.
class LocalizationChart : public LocalizationSampleView {
 public:
  using LocalizationSampleView::LocalizationSampleView;
  QString sampleClassName() const override { return QStringLiteral("LocalizationChart"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace cartesian_localization_sample {
// The locale whose compact currency writes the value axis: the model's own where it is Arabic
// (United Arab Emirates), English (United States), Spanish (Spain) or French (France), else
// Chinese (China).
QLocale numberLocale(const QLocale& modelLocale);
}  // namespace cartesian_localization_sample
