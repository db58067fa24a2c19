#include <QApplication>
#include <QMessageBox>

#include <memory>

#include "app/ui/app/app.h"
#include "reactive/container.h"
#include "startup/start_up.h"

#ifdef VELTRANE_DEMO
#include <cstdio>

#include "helpers/my_http.h"
#include "standin/standin_server.h"
#endif

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("veltrane"));
  QApplication::setApplicationVersion(QLatin1String(kAppVersion));
#ifdef VELTRANE_DEMO
  // The demo's only difference: a stand-in organisation server on loopback, whose
  // test authority this process alone trusts.
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  // The stand-in's own demo account, not a credential of any real server.
  std::printf("Veltrane demo: enter the server host %s, then sign in as demo@example.com / Demo#Pass123\n",
              server.host().c_str());
  std::fflush(stdout);
#endif
  try {
    startUp();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QStringLiteral("VELTRANE"),
                          QStringLiteral("Veltrane could not start:\n%1").arg(QString::fromUtf8(error.what())));
    return 1;
  }
  int code = 0;
  {
    // The window (and its navigator) goes before the container's other objects.
    auto window = std::make_unique<App>();
    window->show();
    code = app.exec();
  }
  reactive::Container::instance().clear();
  return code;
}
