#pragma once

#include <QString>
#include <memory>

namespace standin {
class StandinServer;
}

// The demo's stand-in organisation server, kept on one port across runs: the port it used last,
// remembered in the demo's own settings file, so the host a user entered still answers after a
// restart. Only when that port is taken does it move to a free one, which it remembers from then
// on, and says so. Its sessions are kept in the same folder, so a signed-in user stays signed in
// across restarts.
class DemoServer {
 public:
  // `settingsPath`: the demo's own settings file (INI).
  explicit DemoServer(QString settingsPath = defaultSettingsPath());
  ~DemoServer();

  // Throws std::runtime_error when no port of 127.0.0.1 can be bound at all.
  void start();
  void stop();

  standin::StandinServer& server() const { return *server_; }
  int port() const;
  QString host() const;
  // The remembered port found taken at start, or 0.
  int takenPort() const { return takenPort_; }
  // What the demo prints at start: the host to enter and the demo account, and a word when the
  // port had to change.
  QString banner() const;

  // The demo's settings file in the user's configuration folder.
  static QString defaultSettingsPath();

 private:
  QString settingsPath_;
  std::unique_ptr<standin::StandinServer> server_;
  int takenPort_ = 0;
};
