/*
 * Keeps the shared store that the header's inline calls use.
 */
#include "app/data/shared/my_secure_storage.h"

MySecureStorage::MySecureStorage(std::shared_ptr<platform::SecureStore> store) : storage(std::move(store)) {}
