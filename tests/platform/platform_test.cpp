/*
 * Checks the platform layer on a desktop: the scoped overrides of device kind and folders, the URL
 * launcher's scheme filter, the push clients and the share sheet. The overrides change what free
 * functions such as isPhone() and documentsDir() return, and put the former state back when their
 * scope ends. Signals, handlers and callbacks are recorded in local variables, which the tests
 * then compare.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QTemporaryDir>
#include <QSignalSpy>

#include "platform/desktop_push_client.h"
#include "platform/desktop_share_sheet.h"
#include "platform/desktop_url_launcher.h"
#include "platform/fake_push_client.h"
#include "platform/folders.h"
#include "platform/platform.h"

using namespace platform;

TEST(PlatformTest, DesktopByDefaultAndOverridesNestAndRestore) {
  EXPECT_TRUE(isDesktop());
  EXPECT_FALSE(isPhone());
  {
    // True means phone and false means desktop. Leaving the inner scope must bring back phone, the
    // state just before it, and not the desktop default.
    PlatformOverride phone(true);
    EXPECT_TRUE(isPhone());
    EXPECT_FALSE(isDesktop());
    {
      PlatformOverride desktop(false);
      EXPECT_TRUE(isDesktop());
    }
    EXPECT_TRUE(isPhone());
  }
  EXPECT_TRUE(isDesktop());
}

TEST(PlatformTest, FoldersOverrideCreatesFoldersUnderRootAndRestores) {
  const QString before = applicationSupportDir();
  // Declared outside the inner block, so the folder outlives the override that points into it.
  QTemporaryDir root;
  {
    FoldersOverride folders(root.path());
    for (const QString& dir : {documentsDir(), applicationSupportDir(), temporaryDir()}) {
      EXPECT_TRUE(dir.startsWith(root.path())) << dir.toStdString();
      EXPECT_TRUE(QDir(dir).exists()) << dir.toStdString();
    }
    EXPECT_NE(documentsDir(), applicationSupportDir());
  }
  EXPECT_EQ(applicationSupportDir(), before);
  EXPECT_FALSE(before.startsWith(root.path()));
}

TEST(PlatformTest, DesktopUrlLauncherAcceptsOnlyKnownSchemes) {
  DesktopUrlLauncher launcher;
  EXPECT_TRUE(launcher.canLaunch(QUrl("https://example.org/help")));
  EXPECT_TRUE(launcher.canLaunch(QUrl("mailto:someone@example.org")));
  EXPECT_FALSE(launcher.canLaunch(QUrl("javascript:alert(1)")));
  // An empty URL has no scheme to match, so it is refused too.
  EXPECT_FALSE(launcher.canLaunch(QUrl()));
  // launch() refuses the scheme by itself, even when the caller has not asked canLaunch() first.
  EXPECT_FALSE(launcher.launch(QUrl("javascript:alert(1)")));
}

TEST(PlatformTest, FakePushClientDeliversEachStreamAndTheInitialMessageOnce) {
  FakePushClient client;
  QSignalSpy foreground(&client, &PushClient::foregroundMessage);
  QSignalSpy opened(&client, &PushClient::messageOpened);
  const PushMessage message{"New alert", std::nullopt, {{"notification_type", "1"}}, "m-1"};

  client.pendingInitialMessage = message;
  ASSERT_TRUE(client.initialMessage().has_value());
  // The first call consumed the pending message, so a caller must keep what it got.
  EXPECT_FALSE(client.initialMessage().has_value());

  client.deliverForeground(message);
  client.deliverOpened(message);
  ASSERT_EQ(foreground.size(), 1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened.at(0).at(0).value<PushMessage>().messageId, "m-1");

  // Without a handler the delivery reports false. With one it reports true, and the handler has
  // already run by the time the call returns.
  EXPECT_FALSE(client.deliverBackground(message));
  QString handled;
  client.setBackgroundHandler([&](const PushMessage& m) { handled = m.data.value("notification_type"); });
  EXPECT_TRUE(client.deliverBackground(message));
  EXPECT_EQ(handled, "1");

  DesktopPushClient desktop;
  EXPECT_FALSE(desktop.token().has_value());
  EXPECT_FALSE(desktop.initialMessage().has_value());
}

namespace {

// Stands for the desktop's file manager: what it was asked to open.
class FolderOpener : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
  // QDesktopServices calls this by its name, so it must stay invokable and match the "open" given
  // to setUrlHandler.
  Q_INVOKABLE void open(const QUrl& url) { opened.append(url); }
};

}  // namespace

TEST(PlatformTest, DesktopShareSheetTellsWhereTheFileIsAndWhenThereIsNone) {
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("quill_chart.png"));
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("png");
  file.close();
  using Told = platform::DesktopShareSheet::Told;
  QList<std::pair<Told, QString>> told;
  platform::DesktopShareSheet sheet([&](Told what, const QString& where) { told.append({what, where}); });

  FolderOpener opener;
  // Takes file URLs inside the process, so no real file manager opens during the test.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
  EXPECT_TRUE(sheet.shareFiles({path}));
  // The handler is registered for the whole process and points at a local object, so it goes
  // before the assertions that can leave the test early.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(opener.opened.size(), 1);
  // The folder is what gets opened, while the callback receives the path of the file itself.
  EXPECT_EQ(opener.opened[0], QUrl::fromLocalFile(dir.path()));
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].first, Told::savedFolderOpen);
  EXPECT_EQ(told[0].second, QFileInfo(path).absoluteFilePath());

  told.clear();
  EXPECT_FALSE(sheet.shareFiles({dir.filePath(QStringLiteral("gone.png"))}));
  ASSERT_EQ(told.size(), 1);
  EXPECT_EQ(told[0].first, Told::noFile);
}

#include "platform_test.moc"
