#include <QApplication>
#include <QMessageBox>

#include <memory>

#include "app/ui/app/app.h"
#include "app/ui/app/set_aside_notice.h"
#include "boxstore/box_store.h"
#include "helpers/box_functions.h"
#include "reactive/container.h"
#include "startup/guarded_application.h"
#include "startup/start_up.h"
#include "ui/program_font.h"

#ifdef VELTRANE_DEMO
#include <cstdio>

#include "demo_server.h"
#include "helpers/my_http.h"
#include "standin/standin_server.h"
#endif

int main(int argc, char** argv) {
  GuardedApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("veltrane"));
  QApplication::setApplicationVersion(QLatin1String(kAppVersion));
  ui::useProgramFont();
#ifdef VELTRANE_DEMO
  // The demo's only difference: a stand-in organisation server on loopback, whose
  // test authority this process alone trusts.
  DemoServer server;
  try {
    server.start();
  } catch (const std::exception& error) {
    std::fprintf(stderr, "Veltrane demo: the stand-in server could not start: %s\n", error.what());
    return 1;
  }
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  std::fputs(qPrintable(server.banner()), stdout);
  std::fflush(stdout);
#endif
  const QDateTime startedAt = QDateTime::currentDateTimeUtc();
  try {
    startUp();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QStringLiteral("VELTRANE"),
                          QStringLiteral("Veltrane could not start:\n%1").arg(QString::fromUtf8(error.what())));
    return 1;
  }
  int code = 0;
  {
    // The window (and its navigator) goes before the container's other objects. Building it runs
    // the bindings and the home route: a failure there ends with the guard's message and log.
    std::unique_ptr<App> window;
    const bool started = app.startGuarded([&window, &startedAt] {
      window = std::make_unique<App>();
      window->show();
      SetAsideNotice::show(window.get(), SetAsideNotice::boxesSetAsideSince(boxStore().folder(), startedAt));
    });
    code = started ? app.exec() : 1;
  }
  reactive::Container::instance().clear();
  return code;
}
