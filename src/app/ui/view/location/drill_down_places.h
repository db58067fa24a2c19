#pragma once

#include <QStringList>

// The names of the places that hold something, joined by ", " as the drill-down dialogs show them.
inline QString drillDownPlaces(const QStringList& names) { return names.join(QStringLiteral(", ")); }
