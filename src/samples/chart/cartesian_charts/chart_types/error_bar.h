#pragma once

#include <QColor>

#include "model/sample_view.h"

// One sales figure of the error-bar sample.
class SalesData {
 public:
  QString x;
  int y = 0;
  QColor color;
};

// Sales values with error bars.
class ErrorBarDefault : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("ErrorBarDefault"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};
