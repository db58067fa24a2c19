/*
 * Seals and opens byte arrays with OpenSSL's AES-256-GCM on platforms other than Windows. Sealing
 * packs nonce, ciphertext and tag into one array; opening cuts that array at the same fixed sizes
 * and gives out the plaintext only if the tag verifies. Both sides need the same key and aad, and
 * a failing OpenSSL call yields no value.
 */
#include "aes_gcm.h"

#include <QtGlobal>

#ifndef Q_OS_WIN
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace platform {
namespace {
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

auto bytes(const QByteArray& data) { return reinterpret_cast<const unsigned char*>(data.constData()); }
auto bytes(QByteArray& data) { return reinterpret_cast<unsigned char*>(data.data()); }
}  // namespace

std::optional<QByteArray> randomBytes(int count) {
  QByteArray out(count, '\0');
  if (RAND_bytes(bytes(out), count) != 1) return std::nullopt;
  return out;
}

std::optional<QByteArray> aesGcmSeal(const QByteArray& key, const QByteArray& plain, const QByteArray& aad) {
  if (key.size() != kAesKeySize) return std::nullopt;
  // Reusing a nonce under one key breaks GCM, so each seal draws its own.
  const auto nonce = randomBytes(kNonceSize);
  if (!nonce) return std::nullopt;
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // GCM adds no padding: the ciphertext is as long as the plaintext.
  QByteArray cipher(plain.size(), '\0');
  QByteArray tag(kTagSize, '\0');
  int length = 0;
  // The order is fixed: cipher, nonce length, key and nonce, aad (null output), data. The tag can
  // be read only after the final call.
  if (!ctx || EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(*nonce)) != 1 ||
      EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes(aad), int(aad.size())) != 1 ||
      EVP_EncryptUpdate(ctx.get(), bytes(cipher), &length, bytes(plain), int(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), bytes(cipher) + length, &length) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, bytes(tag)) != 1)
    return std::nullopt;
  return *nonce + cipher + tag;
}

std::optional<QByteArray> aesGcmOpen(const QByteArray& key, const QByteArray& sealed, const QByteArray& aad) {
  // The shortest valid input is 12 + 16 = 28 bytes, an empty plaintext; anything less would make
  // the ciphertext length below negative.
  if (key.size() != kAesKeySize || sealed.size() < kNonceSize + kTagSize) return std::nullopt;
  const QByteArray nonce = sealed.left(kNonceSize);
  QByteArray tag = sealed.right(kTagSize);
  const QByteArray cipher = sealed.mid(kNonceSize, sealed.size() - kNonceSize - kTagSize);
  CipherContext ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  QByteArray plain(cipher.size(), '\0');
  int length = 0;
  // Decrypted bytes are unverified until the final call checks them against the tag, which must be
  // set before it.
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, nullptr, nullptr) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_IVLEN, kNonceSize, nullptr) != 1 ||
      EVP_DecryptInit_ex(ctx.get(), nullptr, nullptr, bytes(key), bytes(nonce)) != 1 ||
      EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes(aad), int(aad.size())) != 1 ||
      EVP_DecryptUpdate(ctx.get(), bytes(plain), &length, bytes(cipher), int(cipher.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), bytes(plain) + length, &length) != 1)
    return std::nullopt;
  return plain;
}

}  // namespace platform
#endif
