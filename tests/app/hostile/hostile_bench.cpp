// The longest stall of the window's thread while a hostile file is opened, decoded or laid out,
// per file and path, beside the 50 ms budget, with the thread's own CPU time within it; run by
// hand from a Release build, never by ctest. Pin it as users' machines are: taskset -c 0,1.
#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QFuture>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <exception>
#include <memory>
#include <nlohmann/json.hpp>

#include <standin/standin_server.h>

#include "app/controller/login/login_controller.h"
#include "app/controller/server/server_controller.h"
#include "app/core/controller/detached_task.h"
#include "app/core/user_message.h"
#include "app/data/shared/my_preferences.h"
#include "app/ui/app/app.h"
#include "app/ui/view/alert/my_pdf_view.h"
#include "app/ui/view/tickets/ticket_gallery_item.h"
#include "app/ui/view/userauth/user_profile_view.h"
#include "app/ui/widget/html_chart_view.h"
#include "app/ui/widget/network_image_loader.h"
#include "app/ui/widget/pdf_pages_view.h"
#include "app/ui/widget/report_picture.h"
#include "app/ui/widget/safe_html_document.h"
#include "helpers/my_http.h"
#include "helpers/picture_decoder.h"
#include "helpers/picture_pool.h"
#include "helpers/share_files.h"
#include "navigation/routes.h"
#include "hostile_fixtures.h"
#include "pdf/document_check.h"
#include "platform/folders.h"
#include "reactive/container.h"
#include "reactive/navigator.h"
#include "samples/pdf/find_text.h"
#include "startup/start_up.h"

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
    mostCpu_ = 0;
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
  // The most CPU time the window's thread spent between two turns of its loop: what a busy
  // machine cannot stretch.
  qint64 mostCpu() const { return mostCpu_; }

 private:
  void tick() {
    const qint64 now = clock_.elapsed();
    const qint64 cpu = threadCpuMs();
    if (now - last_ > longest_) {
      longest_ = now - last_;
      longestCpu_ = cpu - lastCpu_;
    }
    mostCpu_ = std::max(mostCpu_, cpu - lastCpu_);
    last_ = now;
    lastCpu_ = cpu;
  }
  QElapsedTimer clock_;
  QTimer timer_;
  qint64 last_ = 0;
  qint64 lastCpu_ = 0;
  qint64 longest_ = 0;
  qint64 longestCpu_ = 0;
  qint64 mostCpu_ = 0;
};

// What a row is judged by against the budget: every row by its longest stall, since a wait on the
// window's thread stalls it with no CPU spent; where the work is spread over many turns of the loop
// (as a sign-in's is), also by the most CPU of the thread's own between two.
enum class Judged { byStall, byStallAndOwnCpu };

// The verdict of a row, naming what went over.
const char* verdict(qint64 stallMs, qint64 mostCpuMs, Judged judged) {
  const bool stallOver = stallMs > kBudgetMs;
  const bool cpuOver = judged == Judged::byStallAndOwnCpu && mostCpuMs > kBudgetMs;
  if (stallOver && cpuOver) return "OVER (stall and its CPU)";
  if (stallOver) return "OVER (stall)";
  if (cpuOver) return "OVER (its CPU)";
  return judged == Judged::byStall ? "within" : "within (stall and its CPU)";
}

// Starts one case on the window's thread, then turns the event loop until it is done. The loop
// sleeps until the next event (the meter's tick at least), as a window's does: a loop that spins
// is a busy thread, which a loaded machine leaves waiting for a processor for a hundred
// milliseconds and more whatever the program does.
void measure(const char* path, const char* name, const std::function<std::function<bool()>()>& start,
             Judged judged = Judged::byStall) {
  StallMeter meter;
  meter.start();
  const std::function<bool()> done = start();
  while (!done() && meter.elapsed() < 60'000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const qint64 total = meter.elapsed();
  const qint64 stall = meter.stop();
  std::printf("%-10s %-32s %8lld ms %8lld ms %8lld ms %8lld ms   %s\n", path, name, static_cast<long long>(stall),
              static_cast<long long>(meter.longestCpu()), static_cast<long long>(meter.mostCpu()),
              static_cast<long long>(total), verdict(stall, meter.mostCpu(), judged));
  std::fflush(stdout);
}

// Sets `seen` at the watched widget's first paint. The filter sees the paint before the widget
// draws; the event loop's turn that delivered it returns only after the drawing.
class PaintSeen : public QObject {
 public:
  PaintSeen(QWidget* watched, std::shared_ptr<bool> seen) : QObject(watched), seen_(std::move(seen)) {
    watched->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) *seen_ = true;
    return QObject::eventFilter(watched, event);
  }

 private:
  std::shared_ptr<bool> seen_;
};

DemoUsageModel htmlModel(const QString& html) {
  DemoUsageModel model;
  model.title = QStringLiteral("T");
  model.basicWidgetGroupId = BasicWidgetGroupId::group1;
  model.htmlGroup1 = html;
  return model;
}

// The window has shown text before an alert's HTML opens: its fonts and style are loaded, and no
// image client is set up yet.
void showTextFirst() {
  HtmlChartView text(htmlModel(QStringLiteral("<p>Usage</p>")), false);
  text.show();
  QCoreApplication::processEvents();
}

// Ends once the image loader of the shown payload is done with `url`.
QCoro::Task<> loadBeside(QString url, std::shared_ptr<bool> done) {
  co_await NetworkImageLoader::load(url);
  *done = true;
}

// The first HTML payload with an image in this process: the image client is set up while the
// payload is shown. First with nothing added to the trust list and no server, then (with a new
// loader) with the stand-in's authority added and its picture arriving.
void measureFirstHtmlImages() {
  const QString nowhere = QStringLiteral("https://127.0.0.1:1/usage.png");
  showTextFirst();
  std::unique_ptr<HtmlChartView> view;
  auto ended = std::make_shared<bool>(false);
  measure("html", "first image (no server)", [&] {
    view = std::make_unique<HtmlChartView>(
        htmlModel(QStringLiteral("<p>Usage</p><img src=\"%1\" alt=\"usage\">").arg(nowhere)), false);
    view->resize(400, 600);
    view->show();
    // A second load of the same address ends when the view's own does.
    startDetached(loadBeside(nowhere, ended));
    return [ended] { return *ended; };
  });
  view.reset();
  reactive::Container::instance().remove<NetworkImageLoader>(true);

  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  const QString logo = QString::fromStdString("https://" + server.host() + "/storage/logos/demo_logo.png");
  bool shown = false;
  measure("html", "first image (stand-in)", [&] {
    view = std::make_unique<HtmlChartView>(
        htmlModel(QStringLiteral("<p>Usage</p><img src=\"%1\" alt=\"logo\">").arg(logo)), false);
    view->resize(400, 600);
    view->show();
    QObject::connect(qobject_cast<SafeHtmlDocument*>(view->findChild<QTextEdit*>()->document()),
                     &SafeHtmlDocument::imageShown, [&shown] { shown = true; });
    return [&shown] { return shown; };
  });
  view.reset();
  reactive::Container::instance().remove<NetworkImageLoader>(true);
}

QCoro::Task<> avatarBeside(QString base64, std::shared_ptr<bool> done) {
  const int side = 2 * UserProfile::kAvatarRadius;
  const PictureDecoder::Result decoded =
      co_await PictureDecoder::decodeBase64Later(base64, QSize(side, side), PictureDecoder::Shrink::cover);
  const QPixmap avatar =
      decoded.image.isNull() ? QPixmap(QLatin1String(UserProfile::kDefaultAvatar)) : QPixmap::fromImage(decoded.image);
  (void)avatar;
  *done = true;
}

QCoro::Task<> shareBeside(QString base64, std::shared_ptr<bool> done) {
  try {
    co_await prepareCaptionedImageLater(base64, QStringLiteral("Lobby : Slide : Usage"));
  } catch (const UserMessage&) {
  }
  *done = true;
}

// An ordinary long document as writers make them: `pages` A4 pages of 40 lines of text each,
// streams compressed.
QByteArray longOrdinaryPdf(int pages) {
  QTemporaryFile file;
  if (!file.open()) return {};
  {
    QPdfWriter writer(&file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(72);
    QPainter painter(&writer);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (int p = 0; p < pages; ++p) {
      if (p > 0) writer.newPage();
      for (int l = 0; l < 40; ++l)
        painter.drawText(
            QPointF(20, 30 + l * 18),
            QStringLiteral("Meter readings of building %1, floor %2: usage keeps within its budget.").arg(p).arg(l));
    }
  }
  file.seek(0);
  return file.readAll();
}

// Every use of the checker on a long ordinary document, which must pass: the limit follows the
// work the file asks for. Wall time of each, from a cold checker process.
void measureLongDocument(int pages, const QString& keep = {}) {
  const QByteArray bytes = longOrdinaryPdf(pages);
  if (QFile kept(keep); !keep.isEmpty() && kept.open(QIODevice::WriteOnly)) kept.write(bytes);
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) return;
  std::printf("%-10s %d ordinary pages, %lld MB\n", "check", pages, static_cast<long long>(bytes.size() >> 20));
  const struct {
    const char* name;
    pdf::DocumentCheck::Use use;
  } uses[] = {{"--render", pdf::DocumentCheck::Use::view},
              {"--text", pdf::DocumentCheck::Use::text},
              {"--edit", pdf::DocumentCheck::Use::edit},
              {"--find", pdf::DocumentCheck::Use::find}};
  for (const auto& u : uses) {
    QElapsedTimer clock;
    clock.start();
    const pdf::DocumentCheck::Outcome outcome =
        pdf::DocumentCheck::check(file.fileName(), u.use, {}, QStringLiteral("building 12345, floor 7"));
    const qint64 wallMs = clock.elapsed();
    std::printf("%-10s %-32s %8lld ms wall   %s\n", "", u.name, static_cast<long long>(wallMs),
                outcome.passed ? "passed" : qPrintable(QStringLiteral("REFUSED: ") + outcome.refusal));
    std::fflush(stdout);
  }
}

// The viewer on a long ordinary document: from the attachment's arrival to the first page's picture
// painted (the check of the rest goes on behind it), beside the 2 s budget, then closing it while
// the rest is still being checked.
void measureFirstPage(int pages) {
  constexpr qint64 kFirstPageBudgetMs = 2000;
  const QString base64 = QString::fromLatin1(longOrdinaryPdf(pages).toBase64());
  const QByteArray name = QByteArray::number(pages) + " ordinary pages";
  std::unique_ptr<MyPDFView> view;
  auto painted = std::make_shared<bool>(false);
  StallMeter meter;
  meter.start();
  view = std::make_unique<MyPDFView>(base64);
  view->resize(600, 800);
  view->show();
  // The paint after the first picture arrived is the first page shown.
  QObject::connect(view->pdfView(), &PdfPagesView::pictureShown, view.get(), [&view, painted](int page) {
    if (page == 0) new PaintSeen(view->pdfView()->viewport(), painted);
  });
  // Refused, or not shown within the checker's limits: the row says why.
  while (!*painted && (view->isPreparing() || view->document()) && meter.elapsed() < 600'000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  if (!*painted)
    std::printf("%-10s %-32s not shown: %s\n", "pdf first", name.constData(),
                qPrintable(view->isPreparing() ? QStringLiteral("still checking") : view->failure()->text()));
  const qint64 firstMs = meter.elapsed();
  const qint64 stall = meter.stop();
  std::printf("%-10s %-32s %8lld ms %8lld ms %8lld ms %8lld ms   %s; first page shown %s (budget %lld ms)\n",
              "pdf first", name.constData(), static_cast<long long>(stall), static_cast<long long>(meter.longestCpu()),
              static_cast<long long>(meter.mostCpu()), static_cast<long long>(firstMs),
              stall <= kBudgetMs ? "within" : "OVER", *painted && firstMs <= kFirstPageBudgetMs ? "within" : "OVER",
              static_cast<long long>(kFirstPageBudgetMs));
  std::fflush(stdout);
  measure("pdf close", name.constData(), [&] {
    view.reset();
    return [] { return true; };
  });
}

constexpr const char* kSignInRows = "--sign-in-rows";

// A 5700 x 5700 PNG of about a megabyte: black, with a corner of noise that does not compress.
QByteArray noisyPng(int side) {
  QImage image(side, side, QImage::Format_RGB888);
  image.fill(Qt::black);
  quint32 seed = 12345;
  for (int y = 0; y < 600; ++y) {
    uchar* line = image.scanLine(y);
    for (int x = 0; x < 600 * 3; ++x) {
      seed = seed * 1664525u + 1013904223u;
      line[x] = uchar(seed >> 24);
    }
  }
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Runs `task` and sets `done` once it ended, whatever the way.
QCoro::Task<> runThen(QCoro::Task<> task, std::shared_ptr<bool> done) {
  try {
    co_await std::move(task);
  } catch (...) {
  }
  *done = true;
}

// The program in a fresh process, its window shown: the server page's first call (the API
// client's first HTTPS request), then sign-ins whose answers carry large profile pictures, each
// up to the home page's first paint.
int measureSignIn() {
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  startUp();
  App window;
  window.resize(1200, 800);
  window.show();
  QCoreApplication::processEvents();

  const auto serverController = reactive::Container::instance().find<ServerController>();
  serverController->hostName = QString::fromStdString(server.host());
  auto registered = std::make_shared<bool>(false);
  measure(
      "api", "first https call (ping)",
      [&] {
        startDetached(runThen(serverController->getStatus(), registered));
        return [registered] { return *registered; };
      },
      Judged::byStallAndOwnCpu);
  if (!serverController->hostName().isEmpty() && !LoginController::serverBoxesOpen()) {
    std::printf("signin     the stand-in was not registered\n");
    return 1;
  }

  const struct {
    const char* name;
    QByteArray png;
  } avatars[] = {{"5700 x 5700 avatar", hostile::blackPng(5700, false)}, {"5700 x 5700 avatar, 1 MB", noisyPng(5700)}};
  for (const auto& avatar : avatars) {
    // The demo user's answer with the picture, and a token the stand-in issued, so the
    // downloads after it are answered.
    const nlohmann::ordered_json answer{{"status", true},
                                        {"message", "Login successful."},
                                        {"name", "Dana Demo"},
                                        {"profile_image", avatar.png.toBase64().toStdString()},
                                        {"title", "Facility Manager"},
                                        {"company_detail", "Demo Property Group"},
                                        {"access_token", server.issueToken(101)},
                                        {"token_expire_at", "2030-12-31 23:59:59"},
                                        {"user_timezone", 240},
                                        {"user_privilege", nlohmann::ordered_json::array()},
                                        {"user_id", 101},
                                        {"user_login_id", 1001},
                                        {"create_time", "2024-01-15 09:30:00"},
                                        {"update_time", "2024-03-01 14:05:00"},
                                        {"number_format", 1}};
    server.setFault("POST", "/login", {.status = 200, .body = answer.dump()});
    window.navigator().offAll(createLoginPage(false));
    QCoreApplication::processEvents();
    const auto login = reactive::Container::instance().find<LoginController>();
    login->userName = QStringLiteral("demo@example.com");
    login->password = QStringLiteral("Demo#Pass123");
    auto signedIn = std::make_shared<bool>(false);
    auto painted = std::make_shared<bool>(false);
    measure(
        "signin", avatar.name,
        [&] {
          startDetached(runThen(login->getStatus(), signedIn));
          // Done at the first paint of the page the sign-in shows.
          return [&window, signedIn, painted, watching = false]() mutable {
            if (*signedIn && !watching && window.navigator().current()) {
              watching = true;
              new PaintSeen(window.navigator().current(), painted);
              window.navigator().current()->update();
            }
            return *painted;
          };
        },
        Judged::byStallAndOwnCpu);
    if (!reactive::Container::instance().find<MyPreferences>()->getBool(QStringLiteral("login")))
      std::printf("signin     the sign-in did not keep its session\n");
  }
  return 0;
}

// The resident memory in MB: now, and at its peak since resetPeakResident().
qint64 residentMb(const char* field) {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith(field)) return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() / 1024;
  return -1;
}
void resetPeakResident() {
  QFile refs(QStringLiteral("/proc/self/clear_refs"));
  if (refs.open(QIODevice::WriteOnly)) refs.write("5");
}

// Twenty report cards with a 5700 x 5700 picture each, made at once as a report history makes
// them (half bounded in height, half decoded for their box once shown), until every picture is
// decoded and painted; then the peak of the process's memory above what it held before.
void measureReportCards() {
  const QString base64 = QString::fromLatin1(noisyPng(5700).toBase64());
  QWidget window;
  auto* grid = new QGridLayout(&window);
  window.resize(1700, 1100);
  QList<ReportPicture*> pictures;
  auto painted = std::make_shared<bool>(false);
  resetPeakResident();
  const qint64 before = residentMb("VmRSS:");
  measure("cards", "20 report cards at once", [&] {
    for (int i = 0; i < 20; ++i) {
      // As the cards do: the header first, on the window's thread.
      if (!ReportPicture::refusalOf(base64).isEmpty()) continue;
      auto* picture = i % 2 == 0 ? new ReportPicture(base64, 215, ReportPicture::Scale::fit)
                                 : new ReportPicture(base64, 0, ReportPicture::Scale::cover, 10);
      picture->setFixedSize(400, 215);
      grid->addWidget(picture, i / 4, i % 4);
      new PaintSeen(picture, painted);
      // Done at a paint after the last decode.
      QObject::connect(picture, &ReportPicture::decoded, [painted] { *painted = false; });
      pictures << picture;
    }
    window.show();
    return [&pictures, painted] {
      return *painted && std::none_of(pictures.begin(), pictures.end(), [](auto* p) { return p->isDecoding(); });
    };
  });
  std::printf("%-10s %-32s %8lld MB above the start (budget 300 MB)\n", "", "peak memory of the decodes",
              static_cast<long long>(residentMb("VmHWM:") - before));
  std::fflush(stdout);
}

// An HTML payload shown in its view, up to the first paint of its content: the layout at the
// shown width comes before that paint.
void measureHtml(const char* name, const QString& html) {
  const DemoUsageModel model = htmlModel(html);
  std::unique_ptr<HtmlChartView> view;
  measure("html", name, [&] {
    view = std::make_unique<HtmlChartView>(model, false);
    view->resize(400, 600);
    view->show();
    auto painted = std::make_shared<bool>(false);
    new PaintSeen(view->findChild<QTextEdit*>()->viewport(), painted);
    return std::function<bool()>([painted] { return *painted; });
  });
}

// An HTML payload of 300 images from the stand-in, each at its own address: up to the first
// paint, then up to the paint after the last image arrived, the stall counted throughout.
void measureManyHtmlImages() {
  constexpr int kImages = 300;
  standin::StandinServer server;
  server.start();
  MyHttpSettings::global().addTrustedCertificatesPem(
      QByteArray::fromStdString(standin::StandinServer::caCertificatePem()));
  QString html = QStringLiteral("<p>Usage by building</p>");
  for (int i = 0; i < kImages; ++i)
    html += QStringLiteral("<img src=\"https://%1/storage/logos/demo_logo.png?building=%2\" alt=\"Building %2\">")
                .arg(QString::fromStdString(server.host()))
                .arg(i);
  const DemoUsageModel model = htmlModel(html);
  showTextFirst();
  std::unique_ptr<HtmlChartView> view;
  SafeHtmlDocument* document = nullptr;
  auto shown = std::make_shared<int>(0);
  auto painted = std::make_shared<bool>(false);
  StallMeter meter;
  meter.start();
  view = std::make_unique<HtmlChartView>(model, false);
  view->resize(400, 600);
  view->show();
  QWidget* viewport = view->findChild<QTextEdit*>()->viewport();
  document = qobject_cast<SafeHtmlDocument*>(view->findChild<QTextEdit*>()->document());
  new PaintSeen(viewport, painted);
  QObject::connect(document, &SafeHtmlDocument::imageShown, [shown, painted, viewport] {
    // Done at the paint after the last one.
    if (++*shown == kImages) viewport->update();
    *painted = false;
  });
  qint64 firstPaint = -1;
  while ((*shown < kImages || !*painted) && meter.elapsed() < 60'000) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (firstPaint < 0 && (*painted || *shown > 0)) firstPaint = meter.elapsed();
  }
  const qint64 total = meter.elapsed();
  const qint64 stall = meter.stop();
  std::printf(
      "%-10s %-32s %8lld ms %8lld ms %8lld ms %8lld ms   %s; first paint at %lld ms, %d of %d images shown, "
      "%d made pixmaps\n",
      "html", "300 images, to the last", static_cast<long long>(stall), static_cast<long long>(meter.longestCpu()),
      static_cast<long long>(meter.mostCpu()), static_cast<long long>(total),
      verdict(stall, meter.mostCpu(), Judged::byStallAndOwnCpu), static_cast<long long>(firstPaint), *shown, kImages,
      document->imagesAdded());
  std::fflush(stdout);
  view.reset();
  reactive::Container::instance().remove<NetworkImageLoader>(true);
}

QCoro::Task<> decodeBeside(QByteArray bytes, QSize box, PictureDecoder::Shrink shrink, std::shared_ptr<bool> done) {
  co_await PictureDecoder::decodeLater(std::move(bytes), box, shrink);
  *done = true;
}

// A picture of 16 bits a channel within the limits (6000 x 6000, 36 M pixels): each use's decode
// with what it holds at once by the decoder's plan against the pool's budget, and the process's
// peak memory above what it held before; then the share, which holds the whole and its merge.
void measureDeepPicture() {
  const QByteArray png = hostile::deepPng(6000, qRgb(255, 128, 0), qRgb(0, 64, 255));
  const qint64 budgetMb = PicturePool::defaultBudget() >> 20;
  const int avatar = 2 * UserProfile::kAvatarRadius;
  const struct {
    const char* name;
    QSize box;
    PictureDecoder::Shrink shrink;
  } uses[] = {{"16 bits: report card 400 x 215", {400, 215}, PictureDecoder::Shrink::cover},
              {"16 bits: avatar", {avatar, avatar}, PictureDecoder::Shrink::cover},
              {"16 bits: whole (full screen)", {}, PictureDecoder::Shrink::none}};
  for (const auto& use : uses) {
    const PictureDecoder::Plan plan = PictureDecoder::plan(png, use.box, use.shrink);
    resetPeakResident();
    const qint64 before = residentMb("VmRSS:");
    auto done = std::make_shared<bool>(false);
    measure("deep", use.name, [&] {
      startDetached(decodeBeside(png, use.box, use.shrink, done));
      return [done] { return *done; };
    });
    std::printf("%-10s %-32s %8lld MB held by the plan (pool budget %lld MB), peak %lld MB above the start\n", "", "",
                static_cast<long long>(plan.peakBytes >> 20), static_cast<long long>(budgetMb),
                static_cast<long long>(residentMb("VmHWM:") - before));
  }
  resetPeakResident();
  const qint64 before = residentMb("VmRSS:");
  auto shared = std::make_shared<bool>(false);
  measure("deep", "16 bits: share", [&] {
    startDetached(shareBeside(QString::fromLatin1(png.toBase64()), shared));
    return [shared] { return *shared; };
  });
  std::printf("%-10s %-32s peak %lld MB above the start (the whole at 8 bits and its merge, run alone)\n", "", "",
              static_cast<long long>(residentMb("VmHWM:") - before));
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QTemporaryDir root;
  const platform::FoldersOverride folders(root.path());
  if (QCoreApplication::arguments().contains(QLatin1String(kSignInRows))) return measureSignIn();
  // As the program's start-up does.
  PictureDecoder::allowWholePictures();
  // A loaded machine stretches the stalls: the load is printed beside them.
  QFile load(QStringLiteral("/proc/loadavg"));
  if (load.open(QIODevice::ReadOnly)) std::printf("load average: %s", load.readLine().constData());
  std::printf("%-10s %-32s %11s %11s %11s %11s   budget %lld ms\n", "path", "file", "longest stall", "its CPU",
              "most CPU", "until done", static_cast<long long>(kBudgetMs));
  std::fflush(stdout);
  // "--long-document [PAGES [FILE]]" times the checker on a long ordinary document alone, and
  // leaves the document in FILE for timing other readers by hand.
  if (argc > 1 && QByteArray(argv[1]) == "--long-document") {
    measureLongDocument(argc > 2 ? QByteArray(argv[2]).toInt() : 20000,
                        argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString());
    return 0;
  }
  // "--first-page [PAGES]" times the viewer's first page alone: of PAGES, else of 5,000 and
  // 20,000 ordinary pages.
  if (argc > 1 && QByteArray(argv[1]) == "--first-page") {
    if (argc > 2) {
      measureFirstPage(QByteArray(argv[2]).toInt());
    } else {
      measureFirstPage(5000);
      measureFirstPage(20000);
    }
    return 0;
  }
  // "--html-images" runs the row of an HTML payload's 300 images alone.
  if (argc > 1 && QByteArray(argv[1]) == "--html-images") {
    measureManyHtmlImages();
    return 0;
  }
  // "--pictures" runs the rows of many pictures at once alone.
  if (argc > 1 && QByteArray(argv[1]) == "--pictures") {
    measureReportCards();
    measureDeepPicture();
    measureManyHtmlImages();
    return 0;
  }
  // The sign-in in a process of its own, whose first HTTPS call is the API client's.
  QProcess signIn;
  signIn.setProcessChannelMode(QProcess::ForwardedChannels);
  signIn.start(QCoreApplication::applicationFilePath(), {QLatin1String(kSignInRows)});
  if (!signIn.waitForFinished(300'000) || signIn.exitCode() != 0) std::printf("signin     the sign-in rows failed\n");
  // First: nothing else in this process has set up TLS yet.
  measureFirstHtmlImages();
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
    const int openLimitMs = pdf::DocumentCheck::openTimeLimitMs(f.bytes.size());
    std::printf("%-10s %-32s %s (limit while the structure is walked %d ms of the checker's CPU, %d ms wall)\n", "", "",
                qPrintable(finding.result()), openLimitMs, openLimitMs * pdf::DocumentCheck::kWallTimeFactor);
  }
  QList<hostile::Fixture> pictures = hostile::pictures();
  // Within the pixel limit, 130 MB when decoded whole.
  pictures.append({"5700 x 5700", hostile::blackPng(5700, false), true});
  // Within the limits, 288 MB when read whole at 16 bits a channel.
  pictures.append({"6000 x 6000, 16 bits", hostile::deepPng(6000, qRgb(255, 128, 0), qRgb(0, 64, 255)), true});
  for (const hostile::Fixture& f : pictures) {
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
    measure("report", f.name, [&] {
      // The report card: no height bound, decoded for its box once it is shown.
      if (!ReportPicture::refusalOf(base64).isEmpty()) {
        card = std::make_unique<QLabel>(QStringLiteral("Failed"));
        return std::function<bool()>([] { return true; });
      }
      auto* picture = new ReportPicture(base64, 0, ReportPicture::Scale::cover, 10);
      card.reset(picture);
      picture->resize(400, 200);
      picture->show();
      return std::function<bool()>([picture] { return !picture->isDecoding(); });
    });
    card.reset();
    // The drawer's avatar as its header decodes it (the header itself needs the whole program's
    // boxes): on a worker at the circle's size, the window's thread taking the finished pixmap.
    auto avatar = std::make_shared<bool>(false);
    measure("avatar", f.name, [&] {
      startDetached(avatarBeside(base64, avatar));
      return [avatar] { return *avatar; };
    });
    auto shared = std::make_shared<bool>(false);
    measure("share", f.name, [&] {
      startDetached(shareBeside(base64, shared));
      return [shared] { return *shared; };
    });
  }
  measureReportCards();
  measureDeepPicture();
  measureLongDocument(20000);
  measureFirstPage(5000);
  measureFirstPage(20000);
  measureManyHtmlImages();
  for (const hostile::Fixture& f : hostile::htmls()) measureHtml(f.name, QString::fromLatin1(f.bytes));
  return 0;
}
