/*
 * Stores byte blocks as files whose names carry their order, and lists them back in that order.
 */
#include "app/data/shared/arrival_files.h"

#include <QDateTime>
#include <QDir>
#include <QUuid>

#include "platform/private_file.h"

QString ArrivalFiles::write(const QString& folder, qint64 arrival, const QString& suffix, const QByteArray& bytes) {
  if (!platform::ensurePrivateDir(folder)) return {};
  // Zero padding makes text order follow number order: arrival 9 becomes 000000000009 and sorts
  // before 000000000010, where plain 10 would come before 9.
  const QString name = QStringLiteral("%1-%2-%3%4")
                           .arg(QDateTime::currentMSecsSinceEpoch(), 15, 10, QLatin1Char('0'))
                           .arg(arrival, 12, 10, QLatin1Char('0'))
                           .arg(QUuid::createUuid().toString(QUuid::Id128), suffix);
  const QString path = QDir(folder).filePath(name);
  return platform::writePrivateFile(path, bytes) ? path : QString();
}

// `through` itself is included and need not exist any more, as only its text is compared.
QStringList ArrivalFiles::inOrder(const QString& folder, const QString& suffix, const std::optional<QString>& through) {
  const QDir dir(folder);
  QStringList paths;
  for (const QString& name : dir.entryList({QStringLiteral("*") + suffix}, QDir::Files, QDir::Name)) {
    QString path = dir.filePath(name);
    // Both made on `folder`: they sort as their names do.
    if (through && path > *through) break;
    paths.append(std::move(path));
  }
  return paths;
}
