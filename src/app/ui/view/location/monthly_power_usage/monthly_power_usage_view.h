#pragma once

#include <QPointer>

#include "model/sample_view.h"

namespace reactive {
class Page;
}

// The monthly comparison screen: in filter mode the filter panel (building and two months) and
// the devices' comparison; in alert mode the comparison of one alert, without filters or drawer,
// flagged devices framed in red. Rows are cards or a data grid under one search field; a card's
// chart button opens the device's daily comparison chart.
class MonthlyPowerUsageView : public SampleView {
  Q_OBJECT
 public:
  explicit MonthlyPowerUsageView(reactive::Page* page, QWidget* parent = nullptr);

  reactive::Page* page() const { return page_; }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
  // Follows a change of language.
  void changeEvent(QEvent* event) override;

 private:
  QPointer<reactive::Page> page_;
};
