#pragma once

#include <QString>
#include <QtGlobal>

// A number-format choice: id 1 the US format, 2 the European format; value its locale text.
class NumberFormat {
 public:
  qint64 id = 1;
  QString value;
  friend bool operator==(const NumberFormat&, const NumberFormat&) = default;
};
