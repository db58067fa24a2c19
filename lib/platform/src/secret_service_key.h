#pragma once

#include <QByteArray>
#include <QString>
#include <chrono>
#include <memory>

namespace platform {

// The secure store's key in the desktop keyring, through the Secret Service of the session bus
// (libsecret), filed under the store file's path. Every call to the bus runs with a time-out and
// nothing else of the program runs meanwhile.
class SecretServiceKey {
 public:
  static constexpr std::chrono::milliseconds kConnectTimeout{3000};
  // Lookups and stores may wait for the keyring to unlock.
  static constexpr std::chrono::milliseconds kCallTimeout{10000};

  // A connection to the Secret Service, or null (with the reason in `why`) when none answers in
  // time.
  static std::unique_ptr<SecretServiceKey> connect(QString& why);
  ~SecretServiceKey();
  SecretServiceKey(const SecretServiceKey&) = delete;
  SecretServiceKey& operator=(const SecretServiceKey&) = delete;

  enum class Status { found, missing, failed };
  struct Lookup {
    Status status = Status::failed;
    QByteArray key;
  };
  Lookup lookup(const QString& storePath) const;
  bool store(const QString& storePath, const QByteArray& key);

 private:
  struct Impl;
  explicit SecretServiceKey(std::unique_ptr<Impl> impl);
  std::unique_ptr<Impl> impl_;
};

}  // namespace platform
