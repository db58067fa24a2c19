#pragma once

#include <memory>
#include <ostream>

#include <QColor>
#include <QString>

#include "app/ui/widget/build_chart.h"
#include "../helpers/print_qstring.h"

// A payload of one kind with the points its answer reader would build.
struct ChartFixture {
  std::shared_ptr<DemoUsageModel> model;
  ChartPoints data;
};

ChartFixture chartFixture(BasicWidgetId id);
DemoUsageModel readPayload(const char* json);

inline void PrintTo(const QColor& color, std::ostream* os) { *os << color.name(QColor::HexArgb).toStdString(); }
