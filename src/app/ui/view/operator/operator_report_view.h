#pragma once

#include "app/ui/widget/chart_actions.h"
#include "model/sample_view.h"

class QWidget;
namespace reactive {
class Page;
}

// The "Operator Reporting" screen: the contract and report choices, the report's chart, sharing
// it and syncing it with the server. A double tap on a column opens its month or its day.
class OperatorReportView : public SampleView {
  Q_OBJECT
 public:
  explicit OperatorReportView(reactive::Page* page, QWidget* parent = nullptr);

  // The drill-downs of an operator chart, opened as dialogs over `anchor`'s window.
  static ChartActions drillDownActions(QWidget* anchor);

 protected:
  std::unique_ptr<SampleViewState> createState() override;

 private:
  reactive::Page* page_;
};
