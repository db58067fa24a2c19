#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ui/program_font.h"

// Every test process gets its own home, documents and config folders, so no
// test ever reads or writes the user's files.
int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir home;
  if (!home.isValid()) return 2;
  const QString root = home.path();
  for (const char* dir : {"Documents", ".config", ".local/share", ".cache", "tmp"}) QDir(root).mkpath(dir);
  qputenv("HOME", root.toUtf8());
  qputenv("XDG_CONFIG_HOME", (root + "/.config").toUtf8());
  qputenv("XDG_DATA_HOME", (root + "/.local/share").toUtf8());
  qputenv("XDG_CACHE_HOME", (root + "/.cache").toUtf8());
  qputenv("XDG_DOCUMENTS_DIR", (root + "/Documents").toUtf8());
  qputenv("TMPDIR", (root + "/tmp").toUtf8());
  QDir(root).mkpath("runtime");
  QFile::setPermissions(root + "/runtime", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  qputenv("XDG_RUNTIME_DIR", (root + "/runtime").toUtf8());
  // Nor the user's session bus (and with it the desktop keyring): a test that wants a bus starts
  // its own.
  qputenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + root + "/runtime/no-session-bus").toUtf8());
  QApplication app(argc, argv);
  ui::useProgramFont();
  ::testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
