#include <cstdio>

#include <QApplication>
#include <QPixmap>
#include <QStringList>
#include <QTimer>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/theme_data.h"
#include "model/sample_view.h"
#include "sample_list.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 600;
// A grab waits this long, so that first-show animations have ended.
constexpr int kSettleMs = 2000;
// The app's default theme colour (Teal A400).
constexpr QRgb kSeed = 0xFF1DE9B6;

int usage() {
  std::fputs("usage: veltrane-sample-viewer --list\n"
             "       veltrane-sample-viewer [--dark] KEY\n"
             "       veltrane-sample-viewer [--dark] --grab KEY FILE\n",
             stderr);
  return 2;
}

std::unique_ptr<SampleView> build(const QString& key) {
  for (const auto& [k, builder] : getSampleWidget())
    if (k == key) return builder(k);
  std::fprintf(stderr, "No sample has the key \"%s\"; --list shows them all.\n", qPrintable(key));
  return nullptr;
}

int list() {
  int position = 0;
  for (const auto& [key, builder] : getSampleWidget())
    std::printf("%d %s %s\n", ++position, qPrintable(key), qPrintable(builder(key)->sampleClassName()));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QStringList args;
  for (int i = 1; i < argc; ++i) args << QString::fromLocal8Bit(argv[i]);
  const bool dark = args.removeAll(QStringLiteral("--dark")) > 0;
  const bool grab = args.removeAll(QStringLiteral("--grab")) > 0;
  const bool listing = args == QStringList{QStringLiteral("--list")};
  if (!listing && (args.size() != (grab ? 2 : 1) || args.first().startsWith(QLatin1String("--")))) return usage();
  // Listing and grabbing need no screen.
  if ((listing || grab) && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

  QApplication app(argc, argv);
  if (listing) return list();
  AppTheme::apply(ThemeData::fromSeed(QColor::fromRgba(kSeed), dark, QColor::fromRgba(kSeed)), app);
  const std::unique_ptr<SampleView> view = build(args.first());
  if (!view) return 1;
  view->setWindowTitle(args.first() + QStringLiteral(" (") + view->sampleClassName() + QLatin1Char(')'));
  view->resize(kWidth, kHeight);
  view->show();
  if (!grab) return app.exec();

  int code = 0;
  QTimer::singleShot(kSettleMs, view.get(), [&] {
    if (!view->grab().save(args.at(1), "PNG")) {
      std::fprintf(stderr, "Could not write %s\n", qPrintable(args.at(1)));
      code = 1;
    }
    app.quit();
  });
  app.exec();
  return code;
}
