/*
 * Builds the error label for a failed request; it has no parent, so the caller must place or own
 * it.
 */
#include "app/ui/view/location/map_widgets.h"

#include <QLabel>

QWidget* buildingError(const QString& message) {
  auto* label = new QLabel(QStringLiteral("Error: ") + message);
  label->setObjectName(QStringLiteral("buildingError"));
  label->setAlignment(Qt::AlignCenter);
  label->setWordWrap(true);
  return label;
}
