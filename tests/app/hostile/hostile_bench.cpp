// The longest stall of the window's thread while a hostile file is opened, decoded or laid out,
// per file and path, beside the 50 ms budget, with the thread's own CPU time within it; run by
// hand from a Release build, never by ctest.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFuture>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <cstdio>
#include <ctime>
#include <functional>
#include <exception>
#include <memory>

#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/view/tickets/ticket_gallery_item.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/report_picture.h"
#include "hostile_fixtures.h"
#include "pdf/document_check.h"
#include "platform/folders.h"
#include "samples/pdf/find_text.h"

namespace {

constexpr qint64 kBudgetMs = 50;

// CPU time of the calling thread, in milliseconds.
qint64 threadCpuMs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<qint64>(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

// Ticks as often as the event loop lets it; the longest gap is the longest stall. The thread's own
// CPU time within that gap tells work on it from a machine too busy to run it.
class StallMeter {
 public:
  StallMeter() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(1);
    QObject::connect(&timer_, &QTimer::timeout, [this] { tick(); });
  }
  void start() {
    clock_.start();
    last_ = 0;
    lastCpu_ = threadCpuMs();
    longest_ = 0;
    longestCpu_ = 0;
    timer_.start();
  }
  qint64 stop() {
    tick();
    timer_.stop();
    return longest_;
  }
  qint64 elapsed() const { return clock_.elapsed(); }
  // The window thread's CPU time within the longest stall.
  qint64 longestCpu() const { return longestCpu_; }

 private:
  void tick() {
    const qint64 now = clock_.elapsed();
    const qint64 cpu = threadCpuMs();
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestCpu_ = cpu - lastCpu_;
    }
    last_ = now;
    lastCpu_ = cpu;
  }
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 last_ = 0;
  qint64 lastCpu_ = 0;
  qint64 longest_ = 0;
  qint64 longestCpu_ = 0;
};

// Starts one case on the window's thread, then turns the event loop until it is done.
void measure(const char* path, const char* name, const std::function<std::function<bool()>()>& start) {
  StallMeter meter;
  meter.start();
  const std::function<bool()> done = start();
  while (!done() && meter.elapsed() < 60'000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  const qint64 total = meter.elapsed();
  const qint64 stall = meter.stop();
  std::printf("%-10s %-32s %8lld ms %8lld ms %8lld ms   %s\n", path, name, static_cast<long long>(stall),
              static_cast<long long>(meter.longestCpu()), static_cast<long long>(total),
              stall <= kBudgetMs ? "within" : "OVER");
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir root;
  const platform::FoldersOverride folders(root.path());
  // A loaded machine stretches the stalls: the load is printed beside them.
  QFile load(QStringLiteral("/proc/loadavg"));
  if (load.open(QIODevice::ReadOnly)) std::printf("load average: %s", load.readLine().constData());
  std::printf("%-10s %-32s %11s %11s %11s   budget %lld ms\n", "path", "file", "longest stall", "its CPU", "until done",
              static_cast<long long>(kBudgetMs));
  for (const hostile::Fixture& f : hostile::pdfs()) {
    // The attachment arrives as base64; encoding it is no part of the program's work.
    const QString base64 = QString::fromLatin1(f.bytes.toBase64());
    std::unique_ptr<MyPDFView> view;
    measure("pdf", f.name, [&] {
      view = std::make_unique<MyPDFView>(base64);
      view->resize(600, 800);
      view->show();
      return [&] { return !view->isPreparing(); };
    });
    // Closed while its checker still reads the file: the helper goes without the window waiting.
    view = std::make_unique<MyPDFView>(base64);
    while (view->pFile().isEmpty() && view->isPreparing()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    measure("pdf close", f.name, [&] {
      view.reset();
      return [] { return true; };
    });
  }
  // The bounded readers: Find (the check, then qpdf's highlights) on a worker, as the find sample
  // runs it; each file found in or refused within the checker's limit for its size.
  QList<hostile::Fixture> finds = hostile::pdfs();
  finds << hostile::Fixture{"20,000 references to one page", hostile::repeatedPagePdf(20000), false};
  for (const hostile::Fixture& f : finds) {
    QFuture<QString> finding;
    measure("find", f.name, [&] {
      finding = QtConcurrent::run([bytes = f.bytes] {
        try {
          return QStringLiteral("%1 highlighted").arg(makeFindTextPdf(bytes, QStringLiteral("readings")).matches);
        } catch (const std::exception& e) {
          return QStringLiteral("refused: %1").arg(QString::fromUtf8(e.what()));
        }
      });
      return [&] { return finding.isFinished(); };
    });
    std::printf("%-10s %-32s %s (limit %d ms of the checker's CPU, %d ms wall)\n", "", "", qPrintable(finding.result()),
                pdf::DocumentCheck::timeLimitMs(f.bytes.size()),
                pdf::DocumentCheck::timeLimitMs(f.bytes.size()) * pdf::DocumentCheck::kWallTimeFactor);
  }
  for (const hostile::Fixture& f : hostile::pictures()) {
    const QString base64 = QString::fromLatin1(f.bytes.toBase64());
    std::unique_ptr<TicketGalleryItem> cell;
    measure("gallery", f.name, [&] {
      cell = std::make_unique<TicketGalleryItem>(1, base64);
      cell->decode(120);
      return [&] { return cell->state() != TicketGalleryItem::State::pending; };
    });
    std::unique_ptr<QWidget> card;
    measure("card", f.name, [&] {
      // As the history, report and on-demand cards do: the header first, then a worker.
      if (!ReportPicture::refusalOf(base64).isEmpty()) {
        card = std::make_unique<QLabel>(QStringLiteral("Failed"));
        return std::function<bool()>([] { return true; });
      }
      auto* picture = new ReportPicture(base64, 180, ReportPicture::Scale::fit);
      card.reset(picture);
      return std::function<bool()>([picture] { return !picture->isDecoding(); });
    });
  }
  for (const hostile::Fixture& f : hostile::htmls()) {
    DemoUsageModel model;
    model.title = QStringLiteral("T");
    model.basicWidgetGroupId = BasicWidgetGroupId::group1;
    model.htmlGroup1 = QString::fromLatin1(f.bytes);
    std::unique_ptr<HtmlChartView> view;
    measure("html", f.name, [&] {
      view = std::make_unique<HtmlChartView>(model, false);
      view->resize(400, 600);
      view->show();
      return [] { return true; };
    });
  }
  return 0;
}
