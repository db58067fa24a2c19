/*
 * Checks how a container hands out one shared object per type, built by a factory on first lookup
 * or passed in ready-made with put. Factories that number their objects and a controller that
 * counts its lifecycle calls show when objects are built, kept, rebuilt and closed. Each test
 * makes its own container or locator. Controllers also depend on the Qt event loop, which delivers
 * onReady after the lookup has returned.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "reactive/container.h"
#include "reactive/service_locator.h"

using namespace reactive;

namespace {
struct Repository {
  int id = 0;
};

class ServerController : public Controller {
 public:
  int inits = 0;
  int readies = 0;
  int closes = 0;

 protected:
  void onInit() override { ++inits; }
  void onReady() override { ++readies; }
  void onClose() override { ++closes; }
};

struct Unregistered {};
}  // namespace

TEST(ContainerTest, LazyRegistrationRules) {
  Container container;
  int built = 0;
  // The factory numbers its objects: the first build gets id 1, the next id 2, so an id tells
  // which run of which factory made an object.
  EXPECT_TRUE(container.lazyPut<Repository>([&] { return std::make_shared<Repository>(Repository{++built}); }));
  EXPECT_EQ(built, 0) << "built before the first lookup";
  EXPECT_TRUE(container.isRegistered<Repository>());
  EXPECT_FALSE(container.isBuilt<Repository>());

  // Same object on every lookup.
  const auto first = container.find<Repository>();
  EXPECT_EQ(container.find<Repository>(), first);
  EXPECT_EQ(built, 1);

  // A second registration of the type keeps the first.
  EXPECT_FALSE(container.lazyPut<Repository>([] { return std::make_shared<Repository>(Repository{100}); }));
  // Id 1 rather than 100 shows that the refused factory did not touch the object already built.
  EXPECT_EQ(container.find<Repository>()->id, 1);

  // Removal drops the object but keeps the factory.
  EXPECT_TRUE(container.remove<Repository>());
  EXPECT_TRUE(container.isRegistered<Repository>());
  EXPECT_FALSE(container.isBuilt<Repository>());
  const auto second = container.find<Repository>();
  EXPECT_NE(second, first);
  // The first factory ran again and raised built from 1 to 2; `first` is still held, so the two
  // addresses cannot coincide.
  EXPECT_EQ(second->id, 2);

  // put replaces, factory included.
  auto replacement = std::make_shared<Repository>(Repository{7});
  container.put(replacement);
  EXPECT_EQ(container.find<Repository>(), replacement);
  EXPECT_TRUE(container.remove<Repository>());
  // An object given to put has no factory behind it, so removing it leaves nothing to rebuild from
  // and the type is unknown again.
  EXPECT_FALSE(container.isRegistered<Repository>());
}

TEST(ContainerTest, UnregisteredLookupNamesTheType) {
  Container container;
  try {
    container.find<Unregistered>();
    FAIL() << "no error";
  } catch (const NotRegisteredError& error) {
    EXPECT_NE(std::string(error.what()).find("Unregistered"), std::string::npos) << error.what();
  }
  EXPECT_FALSE(container.remove<Unregistered>());
  EXPECT_THROW(ServiceLocator().get<Unregistered>(), NotRegisteredError);
}

TEST(ContainerTest, ControllerLifecycleFollowsLookupAndRemoval) {
  Container container;
  container.lazyPut<ServerController>([] { return std::make_shared<ServerController>(); });
  const auto controller = container.find<ServerController>();
  EXPECT_EQ(controller->inits, 1);
  EXPECT_EQ(controller->readies, 0) << "onReady waits for the event loop";
  // Runs the posted events once, which is what lets the waiting onReady call through.
  QCoreApplication::processEvents();
  EXPECT_EQ(controller->readies, 1);
  container.find<ServerController>();
  EXPECT_EQ(controller->inits, 1);

  // The test's own shared pointer keeps the removed controller alive, so its counters can still be
  // read after the container lets go.
  container.remove<ServerController>();
  EXPECT_EQ(controller->closes, 1);
  EXPECT_TRUE(controller->isClosed());
  const auto fresh = container.find<ServerController>();
  EXPECT_NE(fresh, controller);
  EXPECT_EQ(fresh->inits, 1);

  // A controller replaced by put is closed too.
  container.put(std::make_shared<ServerController>());
  EXPECT_EQ(fresh->closes, 1);
}

TEST(ContainerTest, PermanentRegistrationSurvivesPlainRemoval) {
  Container container;
  // The last argument makes the registration permanent: a plain remove returns false and leaves
  // the object in place, and only remove with true drops it.
  container.lazyPut<Repository>([] { return std::make_shared<Repository>(); }, true);
  const auto kept = container.find<Repository>();
  EXPECT_FALSE(container.remove<Repository>());
  EXPECT_EQ(container.find<Repository>(), kept);
  EXPECT_TRUE(container.remove<Repository>(true));
  EXPECT_NE(container.find<Repository>(), kept);
}

TEST(ContainerTest, FactoriesMayLookUpOthersButNotThemselves) {
  Container container;
  container.lazyPut<Repository>([&] { return std::make_shared<Repository>(Repository{5}); });
  container.lazyPut<ServerController>([&] {
    // This lookup runs while the outer find is still building the controller, so the container
    // must allow nested builds of different types.
    EXPECT_EQ(container.find<Repository>()->id, 5);
    return std::make_shared<ServerController>();
  });
  EXPECT_NO_THROW(container.find<ServerController>());

  container.lazyPut<Unregistered>([&] {
    // Asking for the type being built would recurse without end; the container has to notice the
    // loop and throw instead.
    container.find<Unregistered>();
    return std::make_shared<Unregistered>();
  });
  EXPECT_THROW(container.find<Unregistered>(), std::logic_error);
}

TEST(ContainerTest, ServiceLocatorHoldsOneSingletonPerType) {
  ServiceLocator locator;
  auto first = std::make_shared<Repository>(Repository{1});
  locator.registerSingleton(first);
  EXPECT_EQ(locator.get<Repository>(), first);
  // Unlike lazyPut, a second registration here replaces the first, so the id changes from 1 to 2.
  locator.registerSingleton(std::make_shared<Repository>(Repository{2}));
  EXPECT_EQ(locator.get<Repository>()->id, 2);
  EXPECT_TRUE(locator.isRegistered<Repository>());
}
