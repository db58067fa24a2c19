/*
 * Runs the start-up sequence over prepared stores and checks what it leaves behind: kept or
 * cleared values, open boxes, the base address, files set aside and file permissions. A test seeds
 * preferences and secure values through short-lived stores of its own, as an earlier run would
 * have left them, and then restart() drops the registrations and starts again. Seeding has to come
 * first, because start-up decides from the stored version whether to clear, and from the host flag
 * and code which server boxes to open. Box files live in the fixture's temporary home and outlast
 * each restart within a test.
 */
#include <QDir>
#include <QDateTime>
#include <QFile>
#include <QWidget>

#include "app/constants/app_global.h"
#include "app/data/boxes/box_wrappers.h"
#include "app/ui/app/set_aside_notice.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "platform/folders.h"
#include "platform/platform.h"
#include "reactive/message_dialog.h"
#include "start_up_fixture.h"

namespace {

TEST(ExtendedVersionNumber, WeighsTheThreeParts) {
  const std::pair<const char*, qint64> cases[] = {
      {"2.4.16", 204016}, {"0.0.0", 0},         {"2.4.9", 204009},
      {"2.10.0", 210000}, {"2.3.1000", 204000}, {"1.2.3.4", 102003},
  };
  for (const auto& [text, number] : cases)
    EXPECT_EQ(getExtendedVersionNumber(QString::fromLatin1(text)), number) << text;
}

using StartUp = StartUpFixture;

TEST_F(StartUp, FirstStartClearsWritesTheVersionAndOpensNoServerBox) {
  restart();
  EXPECT_EQ(prefs()->getString("appVersionLast"), "2.4.16");
  EXPECT_FALSE(prefs()->getBool("host"));
  // Zero is a valid server code, so a missing code cannot mean that no server is chosen; the host
  // flag decides that.
  EXPECT_FALSE(boxStore().isBoxOpen("HomeModulesBoxV3_0"));
  EXPECT_TRUE(boxStore().isBoxOpen("settings"));
  // With no host name stored, the address is built around an empty host.
  EXPECT_EQ(gBaseUrl, "https:///api/mobile-app");
  EXPECT_EQ(gUserTimezone, 240);
  EXPECT_FALSE(gUserAddNew);
}

TEST_F(StartUp, VersionGateClearsOnlyForAnOlderStoredVersion) {
  struct Case {
    const char* stored;
    bool cleared;
  };
  // Against the running 2.4.16 (204016), the same version passes, 2.4.9 (204009) is older and
  // clears, and 2.10.0 (210000) is newer and passes.
  for (const Case& c : {Case{"2.4.16", false}, Case{"2.4.9", true}, Case{"2.10.0", false}}) {
    SCOPED_TRACE(c.stored);
    seed([&](platform::PreferencesStore& p, platform::SecureStore& s) {
      // The cases share one home, so what the previous case left has to go first.
      p.clear();
      p.setString("appVersionLast", QString::fromLatin1(c.stored));
      p.setBool("login", true);
      p.setString("host_name", "demo.example");
      s.write("access_token", "tok");
      s.write("login_pass", "secret");
    });
    restart();
    EXPECT_EQ(prefs()->getBool("login"), !c.cleared);
    EXPECT_EQ(secure()->read("access_token").has_value(), !c.cleared);
    // Clearing is selective in the secure store: the access token goes, while the stored password
    // stays in every case.
    EXPECT_EQ(secure()->read("login_pass"), QString("secret"));
    // The version is rewritten only when the gate clears; a newer stored version stays as it is.
    EXPECT_EQ(prefs()->getString("appVersionLast"), c.cleared ? "2.4.16" : c.stored);
    EXPECT_EQ(gBaseUrl, c.cleared ? "https:///api/mobile-app" : "https://demo.example/api/mobile-app");
  }
}

TEST_F(StartUp, PhoneFormSkipsTheVersionGate) {
  // The override has to outlive restart(), as start-up asks for the platform while it runs.
  platform::PlatformOverride phone(true);
  seed([](platform::PreferencesStore& p, platform::SecureStore&) {
    p.setString("appVersionLast", "1.0.0");
    p.setBool("login", true);
  });
  restart();
  EXPECT_TRUE(prefs()->getBool("login"));
  // On the desktop form 1.0.0 would count as older and be replaced; here neither the values nor
  // the stored version are touched.
  EXPECT_EQ(prefs()->getString("appVersionLast"), "1.0.0");
}

TEST_F(StartUp, OlderVersionKeepsTheBoxFiles) {
  seed([](platform::PreferencesStore& p, platform::SecureStore&) {
    p.setString("appVersionLast", "2.4.16");
    p.setBool("host", true);
    p.setInt("code", 5);
  });
  restart();
  auto privileges = reactive::Container::instance().find<UserModulePrivilegeModelBox>();
  auto record = std::make_shared<UserModulePrivilegeModel>();
  record->moduleId = 3;
  privileges->putData(record);
  // The box file now holds a record; only the stored version changes, so the next start clears the
  // preferences, the host flag among them.
  seed([](platform::PreferencesStore& p, platform::SecureStore&) { p.setString("appVersionLast", "2.4.9"); });
  restart();
  EXPECT_FALSE(boxStore().isBoxOpen("UserModulePrivilegeBoxV3_5"));
  // The box stays closed because no server is chosen any more, but its file is still on disk,
  // under the box's name in lower case.
  EXPECT_TRUE(QFile::exists(QDir(boxStore().folder()).filePath("usermoduleprivilegeboxv3_5.box")));
}

TEST_F(StartUp, ServerWithCodeZeroGetsItsBoxes) {
  seed([](platform::PreferencesStore& p, platform::SecureStore&) {
    p.setString("appVersionLast", "2.4.16");
    p.setBool("host", true);
    p.setInt("code", 0);
  });
  restart();
  EXPECT_TRUE(reactive::Container::instance().find<HomeModulesListModelBox>()->isOpen());
  EXPECT_TRUE(boxStore().isBoxOpen("homemodulesboxv3_0"));
}

TEST_F(StartUp, AnUndecodableBoxIsKeptAsideStartUpGoesOnAndTheUserIsTold) {
  seed([](platform::PreferencesStore& p, platform::SecureStore&) {
    p.setString("appVersionLast", "2.4.16");
    p.setBool("host", true);
    p.setInt("code", 5);
  });
  restart();
  const QString folder = boxStore().folder();
  // Closes the program's boxes, so that the second store below has the files to itself.
  reset();
  // A well-formed frame (checksum right) whose value has a type id nobody registered.
  {
    // A separate store that does know type 200 writes the record; it closes at the end of this
    // block, before start-up opens the same file.
    boxstore::BoxStore other;
    other.init(folder);
    struct Unknown {};
    class UnknownAdapter : public boxstore::TypedAdapter<Unknown> {
     public:
      int typeId() const override { return 200; }

     protected:
      std::shared_ptr<Unknown> readObject(boxstore::BinaryReader&) const override {
        return std::make_shared<Unknown>();
      }
      void writeObject(boxstore::BinaryWriter&, const Unknown&) const override {}
    };
    other.registerAdapter(std::make_shared<UnknownAdapter>());
    other.openBox("HomeModulesBoxV3_5")->put(1, boxstore::Value::object(std::make_shared<Unknown>()));
  }
  // Taken before start-up, so that a file set aside during it counts as later than this moment.
  const QDateTime started = QDateTime::currentDateTimeUtc();
  ASSERT_NO_THROW(startUp());
  auto modules = reactive::Container::instance().find<HomeModulesListModelBox>();
  EXPECT_TRUE(modules->isOpen());
  // An empty box has taken the place of the unreadable one and is ready for use.
  EXPECT_EQ(modules->box()->length(), 0);
  const QStringList aside = QDir(folder).entryList({"homemodulesboxv3_5.box.unreadable-*"});
  EXPECT_EQ(aside.size(), 1);

  // One message names it and says what happens next; a later start, with nothing set aside
  // meanwhile, says nothing.
  const QStringList boxes = SetAsideNotice::boxesSetAsideSince(folder, started);
  // The file name is in lower case, yet the user is shown the box's own spelling.
  EXPECT_EQ(boxes, QStringList{"HomeModulesBoxV3_5"});
  QWidget window;
  window.show();
  auto* dialog = SetAsideNotice::show(&window, boxes);
  ASSERT_TRUE(dialog);
  EXPECT_EQ(window.findChildren<reactive::MessageDialog*>().size(), 1);
  EXPECT_EQ(dialog->title(), "Local data set aside");
  EXPECT_EQ(dialog->message(),
            "Some data kept on this computer could not be read and was set aside: HomeModulesBoxV3_5. "
            "It will be downloaded again at the next sign-in.");
  dialog->reject();
  // A limit one second ahead lies after the file just set aside, which stands for a later start
  // that finds nothing new.
  EXPECT_TRUE(SetAsideNotice::boxesSetAsideSince(folder, QDateTime::currentDateTimeUtc().addSecs(1)).isEmpty());
  EXPECT_EQ(SetAsideNotice::show(&window, {}), nullptr);
  // The ending differs for the settings box: its content falls back to defaults and is not
  // promised from the server.
  EXPECT_EQ(SetAsideNotice::text({"settings"}),
            "Some data kept on this computer could not be read and was set aside: settings. "
            "The look and the language are back to their defaults.");
}

TEST_F(StartUp, StoreFilesAreReadableByTheUserAlone) {
  restart();
  const auto perms = QFile::permissions(boxStore().folder());
  // Execute permission on a folder lets others reach files inside it by name, so it is checked
  // besides reading.
  EXPECT_FALSE(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::ExeOther));
  const auto prefsPerms = QFile::permissions(prefs()->preferences->filePath());
  EXPECT_FALSE(prefsPerms & (QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

}  // namespace
