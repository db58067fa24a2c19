// The image loader going away while hundreds of images are on their way: every load ends, no
// network thread outlives it, and nothing touches what is gone.
#include <QThread>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <standin/standin_server.h>

#include "app/core/controller/detached_task.h"
#include "app/ui/widget/network_image_loader.h"
#include "helpers/my_http.h"
#include "reactive/container.h"
#include "task_outcome.h"

namespace {

struct Loads {
  int ended = 0;
  int shown = 0;
};

QCoro::Task<> loadOne(QString url, std::shared_ptr<Loads> loads) {
  const QImage image = co_await NetworkImageLoader::load(url);
  ++loads->ended;
  if (!image.isNull()) ++loads->shown;
}

TEST(NetworkImageLoaderTeardown, ThreeHundredLoadsInFlightEndWhenTheLoaderGoesRepeatedly) {
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  const std::string path = "/storage/logos/demo_logo.png";
  const QString address = QString::fromStdString("https://" + server.host() + path);
  auto& container = reactive::Container::instance();

  // One answer first: the client and its connection are up, as in a running program.
  ASSERT_FALSE(run(NetworkImageLoader::load(address)).value->isNull());
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE(round);
    // Answers of earlier rounds may still be on their way out of the server: only this round's
    // requests count.
    const auto requested = [&] {
      std::size_t count = 0;
      for (const auto& request : server.requestsTo(path)) count += request.param("round") == std::to_string(round);
      return count;
    };
    server.setFaultFromRoot("GET", path, {.hold = "images"});
    const auto loads = std::make_shared<Loads>();
    for (int i = 0; i < 300; ++i)
      startDetached(loadOne(address + QStringLiteral("?round=%1&i=%2").arg(round).arg(i), loads));
    const std::weak_ptr<NetworkImageLoader> loader = NetworkImageLoader::instance();
    ASSERT_TRUE(waitUntil([&] { return requested() >= std::size_t(NetworkImageLoader::kLoadsAtOnce); }));
    // A few at a time go out; the rest wait their turn, and one goes out only as another ends.
    EXPECT_EQ(loader.lock()->loadsInFlight(), NetworkImageLoader::kLoadsAtOnce);
    EXPECT_LE(requested(), std::size_t(NetworkImageLoader::kLoadsAtOnce + loads->ended));
    const int shownBefore = loads->shown;
    EXPECT_EQ(loads->ended, 0) << "the server holds every answer: the loads are in flight when the loader goes";

    ASSERT_TRUE(container.remove<NetworkImageLoader>(true));
    EXPECT_TRUE(loader.expired());
    ASSERT_TRUE(waitUntil([&] { return loads->ended == 300; })) << loads->ended;
    EXPECT_EQ(loads->shown, shownBefore) << "nothing arrives once the loader is gone";
    server.clearFaults();  // lets the held answers go, to a loader that is gone
  }
  // A new loader serves again.
  EXPECT_FALSE(run(NetworkImageLoader::load(address + QStringLiteral("?after"))).value->isNull());
  container.remove<NetworkImageLoader>(true);
}

}  // namespace
