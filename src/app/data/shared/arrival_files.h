#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Things kept in the order they came, one file each (0600, written atomically) in a private
// folder. A name holds the time it came, the writer's number of arrival and a random part, so
// names sort in arrival order and never meet; the thing itself never becomes part of a path.
class ArrivalFiles {
 public:
  // The path written, or empty (logged) when the file could not be written.
  static QString write(const QString& folder, qint64 arrival, const QString& suffix, const QByteArray& bytes);
  // The finished files of that suffix, oldest first, up to the file `through` (a path written on
  // the same folder) when given; a file still being written has a temporary name.
  static QStringList inOrder(const QString& folder, const QString& suffix,
                             const std::optional<QString>& through = std::nullopt);
};
