#pragma once

#include <QPointer>

#include "model/sample_view.h"

namespace reactive {
class Page;
}

// The annual power-usage screen: the filter panel with its three dropdowns, and the table of
// the chosen building, value type and year as cards or as a data grid under one search field.
class AnnualPowerUsageView : public SampleView {
  Q_OBJECT
 public:
  explicit AnnualPowerUsageView(reactive::Page* page, QWidget* parent = nullptr);

  reactive::Page* page() const { return page_; }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
  // Follows a change of language.
  void changeEvent(QEvent* event) override;

 private:
  QPointer<reactive::Page> page_;
};
