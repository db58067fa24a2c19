/*
 * Forwards reads, writes and removals to one shared store and holds the names of its keys.
 */
#pragma once

#include <memory>
#include <optional>

#include <QString>

#include "platform/secure_store.h"

// The secure-store wrapper: "login_pass" (phones only) and "access_token".
class MySecureStorage {
 public:
  static constexpr const char* kLoginPass = "login_pass";
  static constexpr const char* kAccessToken = "access_token";

  // `store` must not be null: the calls below go through it unchecked.
  explicit MySecureStorage(std::shared_ptr<platform::SecureStore> store);

  std::shared_ptr<platform::SecureStore> storage;

  std::optional<QString> read(const QString& key) const { return storage->read(key); }
  // The store's result is passed back as it is.
  bool write(const QString& key, const QString& value) { return storage->write(key, value); }
  bool remove(const QString& key) { return storage->remove(key); }
};
