#include <QDir>
#include <QFile>
#include <QSet>
#include <QToolButton>

#include "../push/push_fixture.h"
#include "app/controller/notification/notificaiton_controller.h"
#include "app/data/repository/alert/alert_repository.h"
#include "app/ui/pages/notification/notification_page.h"
#include "app/ui/view/notification/notification_view.h"
#include "helpers/box_functions.h"
#include "boxstore/box.h"
#include "boxstore/box_store.h"
#include "navigation/page_factories.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "reactive/snackbar.h"

namespace push {
namespace {

// A change made to a box file while the program runs, after the start-up opened it.
struct FileChange {
  const char* name;
  bool inbox;  // else the alert box
  void (*apply)(const QString& path);
};

QByteArray contentOf(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void overwrite(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadWrite));  // in place: the program's handle sees it
  ASSERT_EQ(file.write(bytes), bytes.size());
  ASSERT_TRUE(file.resize(bytes.size()));
}

void flipMiddleByte(const QString& path) {
  QByteArray bytes = contentOf(path);
  bytes[bytes.size() / 2] = char(bytes[bytes.size() / 2] ^ 0x40);
  overwrite(path, bytes);
}

void cutInHalf(const QString& path) { overwrite(path, contentOf(path).left(contentOf(path).size() / 2)); }

void replaceByRename(const QString& path) {
  QFile::remove(path + ".new");
  QFile file(path + ".new");
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(QByteArray(64, 'x'));
  file.close();
  ASSERT_TRUE(QFile::remove(path));
  ASSERT_TRUE(QFile::rename(path + ".new", path));
}

const FileChange kChanges[] = {
    {"InboxByteFlipped", true, flipMiddleByte},
    {"AlertBoxByteFlipped", false, flipMiddleByte},
    {"InboxCutInHalf", true, cutInHalf},
    {"AlertBoxCutInHalf", false, cutInHalf},
    {"InboxReplacedByRename", true, replaceByRename},
};

class ChangedBox : public PushTest, public ::testing::WithParamInterface<FileChange> {
 protected:
  void SetUp() override {
    PushTest::SetUp();
    signIn();
    showWindow();
  }
  static std::shared_ptr<NotificationController> controller() {
    return reactive::Container::instance().find<NotificationController>();
  }
};

// The screens and a Sync over a box whose file changed under the program: what can still be read
// is shown, never one alert's record as another's, nothing escapes into the event loop, and a
// Sync rebuilds both boxes from the server.
TEST_P(ChangedBox, TheScreenShowsWhatCanBeReadAndASyncRebuildsIt) {
  run(reactive::Container::instance().find<AlertRepository>()->getNotificationFromServer());
  ASSERT_EQ(alerts()->getList().size(), 4);
  // Started again, so the records lie in the files, read when first asked for.
  stopProgram();
  startProgram();
  showWindow();
  const std::shared_ptr<boxstore::Box> box = GetParam().inbox ? inbox()->box() : alerts()->box();
  GetParam().apply(QDir(boxStore().folder()).filePath(box->name() + ".box"));

  navigator().push(makeNotificationPage());
  auto* view = navigator().stack()->findChild<NotificationView*>();
  ASSERT_TRUE(view && waitUntil([&] { return view->isVisible(); }));
  const auto c = controller();
  const auto checkShown = [&] {
    QSet<qint64> ids;
    for (const auto& message : c->notifications()) ids.insert(NotificationController::notificationId(*message));
    EXPECT_EQ(ids.size(), c->notifications().size()) << "no message twice";
    EXPECT_TRUE(ids.subtract({1001, 1002, 1003, 1004}).isEmpty());
    for (const auto& alert : alerts()->getList())
      EXPECT_EQ(readableValue(*alerts()->box(), idKey(alert->notificationAlertId)).as<UserAlertNotificationListModel>(),
                alert)
          << "each record under its own key";
    EXPECT_LE(alerts()->getList().size(), 4);
  };
  checkShown();
  EXPECT_EQ(alerts()->isNotEmpty(), !alerts()->getList().isEmpty());

  view->syncButton()->click();
  ASSERT_TRUE(waitUntil([&] { return !c->isSyncing(); }));
  EXPECT_EQ(reactive::Snackbar::current(navigator().stack()->window()), nullptr);
  checkShown();
  EXPECT_EQ(c->notifications().size(), 4);
  EXPECT_EQ(inbox()->getList().size(), 4);
  EXPECT_EQ(alerts()->getList().size(), 4);
}

INSTANTIATE_TEST_SUITE_P(Changes, ChangedBox, ::testing::ValuesIn(kChanges),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace push
