#pragma once

#include <QByteArray>
#include <optional>

namespace platform {

constexpr int kAesKeySize = 32;

// AES-256-GCM with a fresh random 12-byte nonce: returns nonce + ciphertext + 16-byte tag.
std::optional<QByteArray> aesGcmSeal(const QByteArray& key, const QByteArray& plain, const QByteArray& aad);
// No value when the data was altered, the key is wrong or the input is malformed.
std::optional<QByteArray> aesGcmOpen(const QByteArray& key, const QByteArray& sealed, const QByteArray& aad);
std::optional<QByteArray> randomBytes(int count);

}  // namespace platform
