/*
 * Turns a selection's optional id text into a number, rejecting malformed text.
 */
#include "app/controller/location/selection_id.h"

#include "app/core/user_message.h"

qint64 selectionId(const std::optional<QString>* idText) {
  if (!idText) return 0;
  const QString text = idText->value_or(QStringLiteral("0"));
  bool ok = false;
  // Surrounding spaces are tolerated, but empty text throws.
  const qint64 id = text.trimmed().toLongLong(&ok, 10);
  if (!ok) throw UserMessage(QStringLiteral("Invalid id: \"%1\" is not a whole number").arg(text));
  return id;
}
