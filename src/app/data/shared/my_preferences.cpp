/*
 * Reads go to the store, and the fallback is used only when the store gives no value: a stored 0
 * or false is returned as it is.
 */
#include "app/data/shared/my_preferences.h"

MyPreferences::MyPreferences(std::shared_ptr<platform::PreferencesStore> store) : preferences(std::move(store)) {}

QString MyPreferences::getString(const QString& key, const QString& fallback) const {
  return preferences->getString(key).value_or(fallback);
}

qint64 MyPreferences::getInt(const QString& key, qint64 fallback) const {
  return preferences->getInt(key).value_or(fallback);
}

bool MyPreferences::getBool(const QString& key, bool fallback) const {
  return preferences->getBool(key).value_or(fallback);
}
