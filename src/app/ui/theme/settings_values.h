#pragma once

#include <QString>

namespace boxstore {
class Box;
}

// Reads of the untyped settings box: the default when the key is absent or holds
// a value of another kind, so a damaged entry never stops the app.
bool settingBool(const boxstore::Box& box, const QString& key, bool defaultValue);
int settingInt(const boxstore::Box& box, const QString& key, int defaultValue);
QString settingText(const boxstore::Box& box, const QString& key, const QString& defaultValue);
