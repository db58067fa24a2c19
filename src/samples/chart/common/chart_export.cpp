#include "samples/chart/common/chart_export.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>
#include <chart/view/chart_view.h>
#include <qcoro/qcorofuture.h>
#include <chart/view/export.h>

#include "app/core/user_message.h"
#include "helpers/chart_image_writer.h"
#include "pdf/image_page.h"
#include "reactive/snackbar.h"
#include "samples/pdf/helper/save_file_mobile.h"

namespace chart_export {
namespace {

constexpr qreal kExportPixelRatio = 3.0;

// A PDF document made on a worker, or why it could not be.
struct Made {
  QByteArray bytes;
  QString error;
};

void sayFailed(QWidget* window, const QString& error) {
  reactive::Snackbar::showIn(window, QStringLiteral("Failed!"), error);
}

}  // namespace

QByteArray capturePng(const chart::ChartView* view, QSize logicalSize) {
  return view ? chart::encodePng(view->toImage(kExportPixelRatio, logicalSize)) : QByteArray();
}

QString writePng(QWidget* window, const QByteArray& png, const QString& fileName) {
  try {
    if (png.isEmpty()) throw UserMessage(QStringLiteral("The chart could not be captured"));
    // Said as the action is chosen; a failure to write replaces it.
    reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PNG image"), QString(),
                               std::chrono::milliseconds(100));
    return writeChartImage(png, fileName);
  } catch (const UserMessage& e) {
    sayFailed(window, e.message());
    return {};
  }
}

QCoro::Task<void> savePdf(QPointer<QWidget> window, std::function<QByteArray()> capture, bool landscape,
                          QString fileName) {
  if (!window) co_return;
  // Painted now, before the capture takes the thread: under load the capture alone took most of
  // a second, and the press seemed to do nothing. Where the chart gives the message room, it is
  // laid out and painted smaller first, so the message covers none of it meanwhile; the capture
  // lays the chart out at the size its caller gives, the one it had before the message.
  reactive::Snackbar::showIn(window, QStringLiteral("Chart is being exported as PDF document"), QString(),
                             std::chrono::seconds(2));
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  window->repaint();
  QString failure;
  try {
    const QByteArray png = capture();
    if (png.isEmpty()) throw std::runtime_error("The chart could not be captured");
    // The page is made on a worker that holds its own copy of the capture, while the window
    // paints the message above; this resumes on the calling thread.
    const QFuture<Made> making = QtConcurrent::run([png, landscape] {
      Made made;
      try {
        made.bytes = pdf::imagePageDocument(png, landscape);
      } catch (const std::exception& e) {
        made.error = QString::fromUtf8(e.what());
      }
      return made;
    });
    const Made made = co_await making;
    if (!made.error.isEmpty()) throw std::runtime_error(made.error.toStdString());
    // A window that went while the page was made gets no document.
    if (!window) co_return;
    co_await FileSaveHelper::saveAndLaunchFile(made.bytes, fileName);
  } catch (const std::exception& e) {
    failure = QString::fromUtf8(e.what());
  }
  // The window may have gone while the file was saved and opened.
  if (!window) co_return;
  if (failure.isEmpty())
    reactive::Snackbar::showIn(window, QStringLiteral("Chart has been exported as PDF document."), QString(),
                               std::chrono::milliseconds(200));
  else sayFailed(window, failure);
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
  // Back pops the page: a covered image page would keep holding the stack's size.
  QObject::connect(back, &QPushButton::clicked, page, [stack, page] {
    stack->setCurrentIndex(0);
    stack->removeWidget(page);
    page->deleteLater();
  });
  bar->addWidget(back);
  bar->addStretch();
  layout->addLayout(bar);
  auto* image = new QLabel();
  image->setObjectName(QStringLiteral("exportedImage"));
  image->setAlignment(Qt::AlignCenter);
  image->setStyleSheet(QStringLiteral("background: white"));
  // The capture is three times the chart's size: shown at ratio 3 it would still ask for the
  // chart's size plus the page's margins, and widen the window for every later capture.
  image->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  QImage shown(path);
  shown.setDevicePixelRatio(kExportPixelRatio);
  image->setPixmap(QPixmap::fromImage(shown));
  layout->addWidget(image, 1);
  stack->addWidget(page);
  stack->setCurrentWidget(page);
}

}  // namespace chart_export
