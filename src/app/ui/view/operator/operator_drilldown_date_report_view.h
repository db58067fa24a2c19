#pragma once

#include <QString>
#include <QWidget>

#include "app/ui/widget/report_rows_view.h"
#include "model/sample_view.h"

// The rows of one day of an operator report, as cards or as a grid, searchable; shown in a
// drill-down dialog. The chosen view and the search live in the operator report controller: the
// view stays for the next day, the search is cleared when this view goes.
class OperatorDrillDownDateReportView : public SampleView {
  Q_OBJECT
 public:
  // `anchor`: the widget whose window sizes the view.
  OperatorDrillDownDateReportView(QString date, QString title, QWidget* anchor, QWidget* parent = nullptr);

  const QString& date() const { return date_; }
  const QString& title() const { return title_; }
  QSize sizeHint() const override;

  // The nine row keys a card shows under its title.
  static bool isSubtitleKey(const QString& key);
  // What a day's card shows: the first entry as "Key: value" title in `titleColor`, the subtitle
  // keys under it, the rest when opened; one field per line on phones, four on the desktop.
  static ReportRowsView::Rules rowsRules(const QColor& titleColor);

 protected:
  std::unique_ptr<SampleViewState> createState() override;

 private:
  QString date_;
  QString title_;
  QSize preferred_;
};
