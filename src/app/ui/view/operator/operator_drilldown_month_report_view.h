#pragma once

#include <QString>
#include <QWidget>

#include "model/sample_view.h"

// The operator report of one month as a chart, with sharing and syncing; shown in a drill-down
// dialog. Its columns drill to their days as on the operator report.
class OperatorDrillDownMonthReportView : public SampleView {
  Q_OBJECT
 public:
  // `anchor`: the widget whose window sizes the view and anchors its own drill-downs.
  OperatorDrillDownMonthReportView(QString yearMonth, QWidget* anchor, QWidget* parent = nullptr);

  const QString& yearMonth() const { return yearMonth_; }
  QSize sizeHint() const override;

 protected:
  std::unique_ptr<SampleViewState> createState() override;

 private:
  QString yearMonth_;
  QSize preferred_;
};
