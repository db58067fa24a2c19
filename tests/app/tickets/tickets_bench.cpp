// Figures of the ticket list and the ticket gallery against their budgets; run by hand, never
// by ctest (QT_QPA_PLATFORM=offscreen works).
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include <nlohmann/json.hpp>
#include <standin/standin_server.h>

#include "app/binding/base_binding.h"
#include "app/controller/tickets/ticket_gallery_list_controller.h"
#include "app/controller/tickets/ticket_list_controller.h"
#include "app/controller/tickets/ticket_status_controller.h"
#include "app/data/shared/my_secure_storage.h"
#include "app/ui/pages/tickets/ticket_gallery_list_page.h"
#include "app/ui/pages/tickets/ticket_list_page.h"
#include "app/ui/view/tickets/ticket_gallery_list_view.h"
#include "helpers/my_http.h"
#include "helpers/static_storage_functions.h"
#include "platform/folders.h"
#include "platform/preferences_store.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "startup/start_up.h"

namespace {

using Json = nlohmann::ordered_json;

// The program signed in as the demo user on a stand-in server of its own, its pages in `stack`.
struct SignedIn {
  // Members are destroyed in reverse order, so the temporary home goes last, after the folder
  // override that points into it. The navigator holds a pointer to the stack and is therefore
  // declared after it.
  QTemporaryDir home;
  platform::FoldersOverride folders{home.path()};
  standin::StandinServer server;
  QStackedWidget stack;
  std::shared_ptr<reactive::Navigator> navigator;

  // The steps depend on one another: the server runs before its host name is seeded, the
  // preferences are written before startUp(), and dependencies() comes before the storage is
  // looked up in the container to take the token.
  SignedIn() {
    MyHttpSettings::global().addTrustedCertificatesPem(
        QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
    server.start();
    {
      // The inner block ends this store's life before startUp() runs. The user id 101 seeded here
      // is the one the token is issued for below.
      platform::PreferencesStore seed;
      seed.setString(QStringLiteral("appVersionLast"), QStringLiteral("2.4.16"));
      seed.setString(QStringLiteral("host_name"), QString::fromStdString(server.host()));
      seed.setBool(QStringLiteral("host"), true);
      seed.setInt(QStringLiteral("code"), 7);
      seed.setBool(QStringLiteral("login"), true);
      seed.setInt(QStringLiteral("user_id"), 101);
    }
    startUp();
    staticStorage();
    BaseBinding().dependencies();
    reactive::Container::instance().find<MySecureStorage>()->write(QLatin1String(MySecureStorage::kAccessToken),
                                                                   QString::fromStdString(server.issueToken(101)));
    navigator = reactive::Container::instance().put(std::make_shared<reactive::Navigator>(&stack));
  }
  // The container is emptied while the server and the stack still exist, as members are destroyed
  // only after this body has run.
  ~SignedIn() {
    stack.hide();
    reactive::Container::instance().clear();
  }
  void answer(const std::string& path, const std::string& body) {
    standin::Fault fault;
    fault.status = 200;
    fault.body = body;
    fault.times = 1;
    server.setFault("GET", path, fault);
  }
};

// The longest time the event loop went without a turn while it runs.
class StallWatch : public QObject {
 public:
  StallWatch() {
    // A timer of interval 0 fires once per turn of the event loop, so the gap between two timeouts
    // is how long a turn took. With timeouts at 2, 3 and 45 ms the longest gap is 42 ms. The first
    // timeout only sets last_, whose -1 means that there is no earlier turn.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, [this] {
      const qint64 now = clock_.nsecsElapsed();
      if (last_ >= 0) longest_ = std::max(longest_, now - last_);
      last_ = now;
    });
    clock_.start();
    timer_.start();
  }
  double longestMs() const { return longest_ / 1e6; }

 private:
  QTimer timer_;
  QElapsedTimer clock_;
  qint64 last_ = -1;
  qint64 longest_ = 0;
};

// The event loop's pending work done, as between two user actions.
void settle() {
  for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
}

// What a frame after a change costs: the posted layout work, then the paint.
void frame(QWidget& window) {
  // Posted layout requests are delivered first so that the paint sees the final geometry.
  // repaint() paints at once, where update() would leave the paint to a later turn, outside the
  // measured time.
  QCoreApplication::sendPostedEvents();
  window.repaint();
}

// Tests done() before each pass, so a condition that already holds returns true without handling
// an event. The limit is checked between passes, so a long event handler can overrun it.
template <class Done>
bool runUntil(Done done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

// The id spreads the values: statuses run from 1 to 7 and device types from 0 to 19. Ticket 9 gets
// status 1 + 9 % 7 = 3, the action count 4 as a string, and device type 9.
Json ticketJson(int id) {
  return {{"record_id", id},
          {"ticket_status_id", 1 + id % 7},
          {"ticket_status", "Open"},
          {"action_count", std::to_string(id % 5)},
          {"last_action_name", "Inspection"},
          {"subject", "Ticket " + std::to_string(id)},
          {"ticket_purpose_id", 1},
          {"ticket_purpose", "Repair"},
          {"ticket_priority_id", 2},
          {"ticket_priority", "High"},
          {"description", "Water on the floor"},
          {"device_type_id", id % 20},
          {"device_type", "Camera"},
          {"device_name", "Camera P-2"},
          {"workflow_name", "Standard"},
          {"assigned_user", "Dana"},
          {"contract_name", "C"},
          {"creation_from", "App"},
          {"creation_date", "2024-05-01 10:00:00"},
          {"time_since_creation", "x"}};
}

// A photograph-sized 1920 by 1080 JPEG of about 400 kB: light noise over a gradient.
std::string photoBase64(int seed) {
  QImage image(1920, 1080, QImage::Format_RGB32);
  // One seed gives the same noise on each run, while seed * 30 shifts the red gradient between
  // pictures: at x = 0 seed 1 starts at 30 and seed 9 at 270 % 256 = 14.
  QRandomGenerator random(seed);
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x)
      line[x] = qRgb((x / 8 + seed * 30) % 256, (y / 5) % 256, 128 + int(random.bounded(24)));
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "JPG", 85);
  return bytes.toBase64().toStdString();
}

void listFigures(SignedIn& p) {
  Json tickets = Json::array();
  for (int id = 1; id <= 1000; ++id) tickets.push_back(ticketJson(id));
  p.answer("/ticket/list", tickets.dump());
  p.stack.resize(1600, 1000);
  auto* page = new TicketListPage;
  const auto list = reactive::Container::instance().find<TicketListController>();
  const auto statuses = reactive::Container::instance().find<TicketStatusController>();
  p.navigator->offAll(page);
  p.stack.show();
  runUntil(
      [&] {
        return list->state().status != TicketPageState::Status::loading &&
               statuses->state().status != TicketPageState::Status::loading;
      },
      30000);
  // The list arriving again, from the loading state: the view's whole work up to a painted frame.
  const auto all = list->ticketList();
  // `all` is a copy, so it survives the emptying of the list. The empty loading state is painted
  // and settled before the clock starts, which keeps its cost out of the figure.
  list->state = TicketPageState::loading();
  list->ticketList.assign({});
  frame(p.stack);
  settle();
  QElapsedTimer clock;
  clock.start();
  list->ticketList.assign(all);
  list->state = TicketPageState::success();
  frame(p.stack);
  std::printf("1,000 tickets at 1,600 px: arrival to first frame %.1f ms (budget 150)\n", clock.nsecsElapsed() / 1e6);

  // Status 3 belongs to 143 of the 1,000 tickets made above, ids 2, 9 and so on up to 996.
  // `chosen` stays empty when no known status has the id, and is assigned just the same.
  for (qint64 statusId : {3, 0}) {
    std::optional<TicketStatus> chosen;
    for (const auto& status : statuses->statusList())
      if (status->id == statusId) chosen = *status;
    settle();
    clock.restart();
    statuses->selectedStatus = chosen;
    frame(p.stack);
    std::printf("filter change to status %lld (%lld shown): %.1f ms (budget 30)\n", statusId,
                static_cast<long long>(list->filteredTicketList().size()), clock.nsecsElapsed() / 1e6);
  }

  // A new object rather than an edit in place: the list and `all` share the old one through
  // pointers, so a single pointer differs when the list is assigned.
  auto changed = std::make_shared<TicketListModel>(*list->ticketList().at(500));
  changed->subject = QStringLiteral("Changed");
  auto tickets2 = list->ticketList();
  tickets2[500] = changed;
  settle();
  clock.restart();
  list->ticketList.assign(tickets2);  // as updateTicket puts the fresh ticket in place
  frame(p.stack);
  std::printf("one updated ticket: %.1f ms (budget 30)\n", clock.nsecsElapsed() / 1e6);
}

void galleryFigures(SignedIn& p, int width) {
  // Built once, at the first call: drawing and encoding 40 pictures is slow, and the second width
  // can reuse them.
  static const Json gallery = [] {
    Json entries = Json::array();
    for (int i = 0; i < 40; ++i)
      entries.push_back({{"asset_gallery_id", 9000 + i},
                         {"ticket_id", 104},
                         {"subject", "S"},
                         {"description", "D"},
                         {"image", photoBase64(i)},
                         {"created_by", "Dana"},
                         {"created_date", "2024-05-04 09:30:00"}});
    return entries;
  }();
  p.answer("/ticket-gallery", gallery.dump());
  p.stack.resize(width, 1000);
  p.stack.show();
  auto* page = static_cast<TicketGalleryListPage*>(new TicketGalleryListPage(104));
  const auto controller = reactive::Container::instance().find<TicketGalleryListController>();
  p.navigator->offAll(page);
  runUntil([&] { return controller->state().status == TicketPageState::Status::success; }, 30000);
  QElapsedTimer clock;
  // The clock starts only after the wait for the controller's success, so the request itself is
  // left out of the figure.
  clock.start();
  StallWatch watch;
  const bool done = runUntil([&] { return !page->view()->decoding(); }, 10000);
  p.stack.repaint();
  std::printf(
      "40 images of 1920x1080 in %d columns: all shown %.0f ms after arrival (budget 1000)%s, longest stall "
      "%.1f ms (budget 50)\n",
      page->view()->columns(), clock.nsecsElapsed() / 1e6, done ? "" : " NOT DONE", watch.longestMs());
}

}  // namespace

// The program is declared after the QApplication, which its widgets need, and is destroyed before
// it. Budgets are only printed beside the figures; the exit code is 0 whatever they show.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  SignedIn program;
  listFigures(program);
  galleryFigures(program, 1000);
  galleryFigures(program, 2100);
  return 0;
}
