#include "samples/chart/common/chart_export.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>

#include "app/core/user_message.h"
#include "helpers/chart_image_writer.h"
#include "pdf/image_page.h"
#include "reactive/snackbar.h"
#include "samples/pdf/helper/save_file_mobile.h"

namespace chart_export {
namespace {

constexpr qreal kExportPixelRatio = 3.0;

void sayFailed(QWidget* window, const QString& error) {
  reactive::Snackbar::showIn(window, QStringLiteral("Failed!"), error);
}

}  // namespace

QByteArray capturePng(const chart::ChartView* view) {
  return view ? chart::encodePng(view->toImage(kExportPixelRatio)) : QByteArray();
}

QString writePng(QWidget* window, const QByteArray& png, const QString& fileName) {
  try {
    if (png.isEmpty()) throw UserMessage(QStringLiteral("The chart could not be captured"));
    const QString path = writeChartImage(png, fileName);
    reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PNG image"), QString(),
                               std::chrono::milliseconds(100));
    return path;
  } catch (const UserMessage& e) {
    sayFailed(window, e.message());
    return {};
  }
}

QCoro::Task<void> savePdf(QPointer<QWidget> window, QByteArray png, bool landscape, QString fileName) {
  QString failure;
  try {
    if (png.isEmpty()) throw std::runtime_error("The chart could not be captured");
    const QByteArray bytes = pdf::imagePageDocument(png, landscape);
    co_await FileSaveHelper::saveAndLaunchFile(bytes, fileName);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // The window may have gone while the file was saved and opened.
  if (!window) co_return;
  if (failure.isEmpty())
    reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PDF document."), QString(),
                               std::chrono::milliseconds(200));
  else
    sayFailed(window, failure);
}

void showImagePage(QStackedWidget* stack, const QString& path) {
  for (QWidget* old : stack->findChildren<QWidget*>(QStringLiteral("exportedImagePage"), Qt::FindDirectChildrenOnly)) {
    stack->removeWidget(old);
    old->deleteLater();
  }
  auto* page = new QWidget();
  page->setObjectName(QStringLiteral("exportedImagePage"));
  auto* layout = new QVBoxLayout(page);
  auto* bar = new QHBoxLayout();
  auto* back = new QPushButton(QStringLiteral("Back"));
  back->setObjectName(QStringLiteral("imagePageBack"));
  back->setStyleSheet(QStringLiteral(
      "QPushButton { background: #0074E3; color: white; border: none; border-radius: 4px; padding: 6px 12px; }"));
  QObject::connect(back, &QPushButton::clicked, stack, [stack] { stack->setCurrentIndex(0); });
  bar->addWidget(back);
  bar->addStretch();
  layout->addLayout(bar);
  auto* image = new QLabel();
  image->setObjectName(QStringLiteral("exportedImage"));
  image->setAlignment(Qt::AlignCenter);
  image->setStyleSheet(QStringLiteral("background: white"));
  QImage shown(path);
  shown.setDevicePixelRatio(kExportPixelRatio);
  image->setPixmap(QPixmap::fromImage(shown));
  layout->addWidget(image, 1);
  stack->addWidget(page);
  stack->setCurrentWidget(page);
}

}  // namespace chart_export
