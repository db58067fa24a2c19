#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// What an alert hands the new-ticket form: its texts, its datapoint type and datapoint, and the
// picture of its chart (absent or empty when the chart gave none).
struct TicketAddArguments {
  QString subject;
  QString description;
  qint64 datapointTypeId = 0;
  qint64 datapointId = 0;
  std::optional<QByteArray> image;
};
