#include <QApplication>
#include <QMainWindow>
#include <QMessageBox>

#include "reactive/container.h"
#include "startup/start_up.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("veltrane"));
  QApplication::setApplicationVersion(QLatin1String(kAppVersion));
  try {
    startUp();
  } catch (const std::exception& error) {
    QMessageBox::critical(nullptr, QStringLiteral("VELTRANE"),
                          QStringLiteral("Veltrane could not start:\n%1").arg(QString::fromUtf8(error.what())));
    return 1;
  }
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("VELTRANE"));
  window.resize(1280, 800);
  window.show();
  const int code = app.exec();
  reactive::Container::instance().clear();
  return code;
}
