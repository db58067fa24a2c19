#pragma once

#include <memory>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "app/data/shared/my_preferences.h"
#include "app/data/shared/my_secure_storage.h"
#include "platform/folders.h"
#include "platform/preferences_store.h"
#include "platform/secure_store.h"
#include "reactive/container.h"
#include "reactive/service_locator.h"
#include "startup/start_up.h"

// Runs the start-up sequence in a temporary home; restart() drops every registration
// (closing the boxes) and runs it again, as a new process would.
class StartUpFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(home_.isValid());
    folders_ = std::make_unique<platform::FoldersOverride>(home_.path());
  }
  void TearDown() override { reset(); }

  void reset() {
    reactive::Container::instance().clear();
    reactive::ServiceLocator::instance().reset();
  }
  void restart() {
    reset();
    startUp();
  }
  // The stores as a fresh process would open them, before start-up runs.
  static void seed(const std::function<void(platform::PreferencesStore&, platform::SecureStore&)>& f) {
    platform::PreferencesStore preferences;
    platform::SecureStore secure;
    f(preferences, secure);
  }
  static std::shared_ptr<MyPreferences> prefs() { return reactive::Container::instance().find<MyPreferences>(); }
  static std::shared_ptr<MySecureStorage> secure() { return reactive::Container::instance().find<MySecureStorage>(); }

  QTemporaryDir home_;
  std::unique_ptr<platform::FoldersOverride> folders_;
};
