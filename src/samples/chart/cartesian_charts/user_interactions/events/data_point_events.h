#pragma once

#include <QStringList>

#include "model/sample_view.h"

namespace chart {
class ColumnSegment;
}

// Five networks' usage as gradient columns: a tap shows a message, a double tap opens the
// network's page and a long press offers to sort the columns.
class DataPoints : public SampleView {
 public:
  using SampleView::SampleView;
  QString sampleClassName() const override { return QStringLiteral("DataPoints"); }

 protected:
  std::unique_ptr<SampleViewState> createState() override;
};

namespace data_point_events_sample {
// The column drawing the sample's renderer hands out, and the names it shares with the sort dialog
// (the file's `xvalue`): for tests.
std::unique_ptr<chart::ColumnSegment> makeColumnPainter();
const QStringList& xvalueList();
}  // namespace data_point_events_sample
