/*
 * Reads single entries of the settings box and hands back the caller's default unless the kind of
 * the value fits.
 */
#include "app/ui/theme/settings_values.h"

#include <cmath>
#include <limits>

#include <boxstore/box.h>

bool settingBool(const boxstore::Box& box, const QString& key, bool defaultValue) {
  const boxstore::Value v = box.get(key);
  return v.kind() == boxstore::Value::Kind::Bool ? v.toBool() : defaultValue;
}

int settingInt(const boxstore::Box& box, const QString& key, int defaultValue) {
  const boxstore::Value v = box.get(key);
  if (!v.isNumber()) return defaultValue;
  const double n = v.toNumber();
  // Tested before the cast, because a number outside the range of int has no defined result there.
  // Within it the value is rounded: 2.5 gives 3 and -2.5 gives -3.
  if (!std::isfinite(n) || n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    return defaultValue;
  return static_cast<int>(std::lround(n));
}

QString settingText(const boxstore::Box& box, const QString& key, const QString& defaultValue) {
  const boxstore::Value v = box.get(key);
  return v.kind() == boxstore::Value::Kind::Text ? v.toText() : defaultValue;
}
