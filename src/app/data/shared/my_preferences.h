#pragma once

#include <memory>

#include <QString>

#include "platform/preferences_store.h"

// The preferences wrapper: every reader and writer goes through `preferences`.
class MyPreferences {
 public:
  explicit MyPreferences(std::shared_ptr<platform::PreferencesStore> store);

  std::shared_ptr<platform::PreferencesStore> preferences;

  // Readers' defaults for absent keys, in one place.
  QString getString(const QString& key, const QString& fallback = {}) const;
  qint64 getInt(const QString& key, qint64 fallback = 0) const;
  bool getBool(const QString& key, bool fallback = false) const;
};
