#include "demo_server.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <stdexcept>

#include "standin/standin_server.h"

namespace {
constexpr auto kPortKey = "standin/port";
}  // namespace

DemoServer::DemoServer(QString settingsPath)
    : settingsPath_(std::move(settingsPath)), server_(std::make_unique<standin::StandinServer>()) {}

// Defined here because the header only forward-declares StandinServer, and unique_ptr needs the
// complete type to delete it.
DemoServer::~DemoServer() = default;

QString DemoServer::defaultSettingsPath() {
  return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
         QStringLiteral("/veltrane-demo/demo.ini");
}

void DemoServer::start() {
  QSettings settings(settingsPath_, QSettings::IniFormat);
  const QString folder = QFileInfo(settingsPath_).absolutePath();
  QDir().mkpath(folder);
  const std::string tokens = QDir(folder).filePath(QStringLiteral("standin-tokens.json")).toStdString();
  const int remembered = settings.value(QLatin1String(kPortKey), 0).toInt();
  // Cleared on each start, so banner doesn't repeat a conflict from an earlier one.
  takenPort_ = 0;
  server_->addShowcaseAlerts();
  server_->keepTokensIn(tokens);
  // A missing entry reads as 0 and skips straight to a free port, as does a number outside 1 to
  // 65535.
  if (remembered > 0 && remembered < 65536) {
    try {
      server_->start(remembered);
      return;
    } catch (const std::runtime_error&) {
      takenPort_ = remembered;
      // A failed bind leaves the server unusable: a fresh one takes any free port.
      server_ = std::make_unique<standin::StandinServer>();
      // The replacement server has none of the setup given to the first, so both calls are
      // repeated before it starts.
      server_->addShowcaseAlerts();
      server_->keepTokensIn(tokens);
    }
  }
  server_->start();
  // Stored only after the start, when the port actually bound is known. The early return above
  // needs no write, as its port came from this file.
  settings.setValue(QLatin1String(kPortKey), server_->port());
  settings.sync();
}

void DemoServer::stop() { server_->stop(); }

int DemoServer::port() const { return server_->port(); }

QString DemoServer::host() const { return QString::fromStdString(server_->host()); }

QString DemoServer::banner() const {
  QString text;
  if (takenPort_ != 0)
    text += QStringLiteral(
                "Veltrane demo: port %1 of the last run is taken by another program, so the stand-in server "
                "runs on port %2 and keeps it from now on. If you entered 127.0.0.1:%1 before, sign out and "
                "enter the new host on the server page.\n")
                .arg(takenPort_)
                .arg(port());
  // The stand-in's own demo account, not a credential of any real server.
  text += QStringLiteral("Veltrane demo: enter the server host %1, then sign in as demo@example.com / Demo#Pass123\n")
              .arg(host());
  return text;
}
