// A line chart of 10,000 to 1,000,000 points, a scatter of 100,000 points and a pan step on a
// zoomed line of 100,000 points, side by side with the chart libraries a developer might pick
// instead, on the same work in one run: each round runs every library once, in turn,
// starting one further on each round, so that a busy machine slows all of them alike. Prints
// the minimum and median time of each and the ratio of the peer's median to ours (above 1: ours
// is faster). Appends are timed twice: with the x axis fixed past the data (the old, easier case)
// and with both axes automatic, as a live chart has them, where each append may move the axes.
// The pan step is measured once, in its own table; the budget lines quote that table.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <chart/interaction/zoom_pan_behavior.h>
#include <chart/view/chart_view.h>
#include <chart/view/export.h>

#ifdef VELTRANE_HAVE_QCUSTOMPLOT
#include <qcustomplot.h>
#endif
#ifdef VELTRANE_HAVE_QTCHARTS
#include <QChart>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QValueAxis>
#endif

namespace {

constexpr int kWidth = 1000;
constexpr int kHeight = 600;
constexpr int kRounds = 11;
constexpr int kAppends = 2;

struct Data {
  std::vector<double> x;
  std::vector<double> y;
  void add(double v) {
    x.push_back(double(x.size()));
    y.push_back(v);
  }
};

double wave(int i) { return std::sin(double(i) * 0.001) * 50 + double(i % 17); }

Data makeData(int n) {
  Data d;
  d.x.reserve(std::size_t(n) + kAppends * kRounds + 1);
  d.y.reserve(d.x.capacity());
  for (int i = 0; i < n; ++i) d.add(wave(i));
  return d;
}

// A band of scattered points along the wave: each point off it by a fixed pseudo-random amount,
// so that most markers stand apart and some share their pixels.
Data makeCloud(int n) {
  Data d;
  std::uint32_t h = 2463534242u;
  for (int i = 0; i < n; ++i) {
    h ^= h << 13, h ^= h >> 17, h ^= h << 5;
    d.add(wave(i) + double(h % 4000) / 100.0);
  }
  return d;
}

// Pan steps of a tenth of the plot back and forth over a line zoomed to a tenth of its points.
constexpr int kPanPoints = 100000;
constexpr int kPanSteps = 20;
constexpr double kPanZoom = 0.1;

// One library under test: draws `data` from scratch, or appends its last point and draws again.
struct Peer {
  std::string name;
  std::function<void(const Data&, QImage&)> buildAndPaint;
  // Set up once with the data and an x axis that has room for the appends, or with automatic
  // axes when xMax is 0.
  std::function<void(const Data&, double xMax)> prepareAppend;
  // Appends the last point of the data and draws; with automatic axes, the axes take it in.
  std::function<void(const Data&, QImage&, bool autoAxes)> appendAndPaint;
  // A scatter of the points, from scratch.
  std::function<void(const Data&, QImage&)> scatterAndPaint;
  // Set up once with a zoomed line; then one pan step of a tenth of the plot and the repaint.
  std::function<void(const Data&)> preparePan;
  std::function<void(bool right, QImage&)> panAndPaint;
};

chart::CartesianChart lineChart(const Data& d) {
  chart::CartesianChart c;
  chart::CartesianSeries s(chart::SeriesType::Line);
  s.bind(d.y).x([](double, int i) { return i; }).y([](double v, int) { return v; });
  s.animationDuration = 0;
  c.series.push_back(std::move(s));
  return c;
}

Peer ours() {
  Peer p;
  p.name = "lib/chart";
  p.buildAndPaint = [](const Data& d, QImage& image) {
    QPainter painter(&image);
    chart::paintChart(painter, QRectF(0, 0, kWidth, kHeight), lineChart(d));
  };
  auto view = std::make_shared<chart::ChartView>();
  view->resize(kWidth, kHeight);
  p.prepareAppend = [view](const Data& d, double xMax) {
    chart::CartesianChart c = lineChart(d);
    if (xMax > 0) c.primaryXAxis.maximum = xMax;
    view->setChart(c);
  };
  p.appendAndPaint = [view](const Data&, QImage& image, bool) {
    view->notifyDataAppended();
    view->render(&image);
  };
  p.scatterAndPaint = [](const Data& d, QImage& image) {
    chart::CartesianChart c;
    chart::CartesianSeries s(chart::SeriesType::Scatter);
    s.bind(d.y).x([](double, int i) { return i; }).y([](double v, int) { return v; });
    s.animationDuration = 0;
    c.series.push_back(std::move(s));
    QPainter painter(&image);
    chart::paintChart(painter, QRectF(0, 0, kWidth, kHeight), c);
  };
  auto panView = std::make_shared<chart::ChartView>();
  panView->resize(kWidth, kHeight);
  auto zoom = std::make_shared<chart::ZoomPanBehavior>();
  zoom->enablePanning = true;
  zoom->zoomMode = chart::ZoomMode::X;
  p.preparePan = [panView, zoom](const Data& d) {
    chart::CartesianChart c = lineChart(d);
    c.zoomPanBehavior = *zoom;
    panView->setChart(c);
    zoom->zoomByFactor(kPanZoom);
  };
  p.panAndPaint = [panView, zoom](bool right, QImage& image) {
    zoom->panToDirection(right ? QStringLiteral("right") : QStringLiteral("left"));
    panView->render(&image);
  };
  return p;
}

#ifdef VELTRANE_HAVE_QCUSTOMPLOT
QVector<double> toVector(const std::vector<double>& v) { return QVector<double>(v.begin(), v.end()); }

Peer qcustomplot(int penWidth) {
  Peer p;
  p.name = penWidth == 1 ? "QCustomPlot 1 px" : "QCustomPlot 2 px";
  auto plot = std::make_shared<QCustomPlot>();
  plot->resize(kWidth, kHeight);
  plot->addGraph();
  if (penWidth != 1) plot->graph(0)->setPen(QPen(QColor(40, 110, 190), penWidth));
  const auto paint = [plot](QImage& image) {
    QCPPainter painter(&image);
    plot->toPainter(&painter, kWidth, kHeight);
  };
  p.buildAndPaint = [plot, paint](const Data& d, QImage& image) {
    plot->graph(0)->setData(toVector(d.x), toVector(d.y), true);
    plot->rescaleAxes();
    paint(image);
  };
  p.prepareAppend = [plot](const Data& d, double xMax) {
    plot->graph(0)->setData(toVector(d.x), toVector(d.y), true);
    plot->rescaleAxes();
    if (xMax > 0) plot->xAxis->setRange(0, xMax);
  };
  p.appendAndPaint = [plot, paint](const Data& d, QImage& image, bool autoAxes) {
    plot->graph(0)->addData(d.x.back(), d.y.back());
    if (autoAxes) plot->rescaleAxes();
    paint(image);
  };
  // The plot draws a step into its own buffers, as its widget would on screen.
  p.preparePan = [plot](const Data& d) {
    plot->graph(0)->setData(toVector(d.x), toVector(d.y), true);
    plot->rescaleAxes();
    const QCPRange all = plot->xAxis->range();
    const double half = all.size() * kPanZoom / 2;
    plot->xAxis->setRange(all.center() - half, all.center() + half);
    plot->replot();
  };
  p.panAndPaint = [plot](bool right, QImage&) {
    const double step = plot->xAxis->range().size() / 10;
    plot->xAxis->moveRange(right ? step : -step);
    plot->replot();
  };
  if (penWidth != 1) return p;
  // Filled circles as large as our default markers, no line.
  auto scatter = std::make_shared<QCustomPlot>();
  scatter->resize(kWidth, kHeight);
  scatter->addGraph();
  scatter->graph(0)->setLineStyle(QCPGraph::lsNone);
  scatter->graph(0)->setScatterStyle(QCPScatterStyle(QCPScatterStyle::ssDisc, 8));
  p.scatterAndPaint = [scatter](const Data& d, QImage& image) {
    scatter->graph(0)->setData(toVector(d.x), toVector(d.y), true);
    scatter->rescaleAxes();
    QCPPainter painter(&image);
    scatter->toPainter(&painter, kWidth, kHeight);
  };
  return p;
}
#endif

#ifdef VELTRANE_HAVE_QTCHARTS
Peer qtCharts() {
  Peer p;
  p.name = "Qt Charts";
  struct Scene {
    QGraphicsScene scene;
    QChart* chart = new QChart;
    QLineSeries* series = new QLineSeries;
    Scene() {
      chart->addSeries(series);
      chart->createDefaultAxes();
      chart->legend()->hide();
      chart->setGeometry(0, 0, kWidth, kHeight);
      scene.addItem(chart);
    }
  };
  auto s = std::make_shared<Scene>();
  const auto paint = [s](QImage& image) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    s->scene.render(&painter, QRectF(0, 0, kWidth, kHeight), QRectF(0, 0, kWidth, kHeight));
  };
  const auto fill = [s](const Data& d, double xMax) {
    if (xMax <= 0) xMax = d.x.back();
    QList<QPointF> points;
    points.reserve(qsizetype(d.x.size()));
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < d.x.size(); ++i) {
      points.append(QPointF(d.x[i], d.y[i]));
      lo = std::min(lo, d.y[i]);
      hi = std::max(hi, d.y[i]);
    }
    s->series->replace(points);
    s->chart->axes(Qt::Horizontal).first()->setRange(0, xMax);
    s->chart->axes(Qt::Vertical).first()->setRange(lo, hi);
  };
  p.buildAndPaint = [fill, paint](const Data& d, QImage& image) {
    fill(d, d.x.back());
    paint(image);
  };
  p.prepareAppend = fill;
  p.appendAndPaint = [s, paint](const Data& d, QImage& image, bool autoAxes) {
    s->series->append(d.x.back(), d.y.back());
    // Qt Charts has no automatic range: the x axis is moved on, as a live chart would.
    if (autoAxes) s->chart->axes(Qt::Horizontal).first()->setRange(0, d.x.back());
    paint(image);
  };
  return p;
}
#endif

// The order of the libraries in one round: each round starts one further on, so that each
// runs after every other as often (one that follows a heavy peer finds its caches cold).
std::vector<std::size_t> order(int round, std::size_t count) {
  std::vector<std::size_t> out(count);
  for (std::size_t j = 0; j < count; ++j) out[j] = (std::size_t(round) + j) % count;
  return out;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// CPU time of all the process' threads, in milliseconds.
double cpuMs() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

double minimum(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The minimum and median of each library's times, and each peer's median over ours.
void print(const std::vector<Peer>& peers, const std::vector<std::vector<double>>& times) {
  for (std::size_t i = 0; i < peers.size(); ++i) {
    std::printf("  %-18s min %9.2f ms  median %9.2f ms", peers[i].name.c_str(), minimum(times[i]), median(times[i]));
    if (i > 0) std::printf("   peer / ours %7.2f", median(times[i]) / median(times[0]));
    std::printf("\n");
  }
}

// Build and paint a line of 10,000 to 1,000,000 points.
void runLine(const std::vector<Peer>& peers, QImage& image) {
  for (int n : {10000, 100000, 1000000}) {
    const Data data = makeData(n);
    std::vector<std::vector<double>> times(peers.size());
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i : order(round, peers.size())) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        peers[i].buildAndPaint(data, image);
        times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
      }
    }
    std::printf("\nBuild and paint, %d points\n", n);
    print(peers, times);
  }
}

// One point appended at a time, then drawn again. Each library keeps its own list, which grows
// by the same points. With `autoAxes`, the axes follow the data, as a live chart has them (ours
// with no range set; QCustomPlot rescales its axes before the replot); without, the x axis is
// fixed past the data, so that no append moves it.
void runAppend(const std::vector<Peer>& peers, QImage& image, bool autoAxes) {
  constexpr int n = 1000000;
  const double xMax = autoAxes ? 0 : n + kAppends * kRounds;
  std::vector<Data> own(peers.size(), makeData(n));
  for (std::size_t i = 0; i < peers.size(); ++i) peers[i].prepareAppend(own[i], xMax);
  std::vector<std::vector<double>> times(peers.size()), cpu(peers.size());
  for (int round = 0; round < kRounds * kAppends; ++round) {
    for (std::size_t i : order(round, peers.size())) {
      own[i].add(wave(int(own[i].x.size())));
      QElapsedTimer timer;
      const double cpuFrom = cpuMs();
      timer.start();
      peers[i].appendAndPaint(own[i], image, autoAxes);
      times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
      cpu[i].push_back(cpuMs() - cpuFrom);
    }
  }
  std::printf("\nAppend one point and draw again, %d points, %s\n", n,
              autoAxes ? "axes automatic (as a live chart has them)" : "x axis fixed past the data (the old case)");
  print(peers, times);
  std::printf("  CPU time of all threads:\n");
  print(peers, cpu);
}

void runScatter(const std::vector<Peer>& peers, QImage& image) {
  std::vector<Peer> some;
  for (const Peer& p : peers)
    if (p.scatterAndPaint) some.push_back(p);
  // Points along the line's wave, many to a pixel, and a band of points mostly apart.
  for (const bool cloudy : {false, true}) {
    const Data points = cloudy ? makeCloud(100000) : makeData(100000);
    std::vector<std::vector<double>> t(some.size());
    for (int round = 0; round < kRounds; ++round) {
      for (std::size_t i : order(round, some.size())) {
        image.fill(Qt::white);
        QElapsedTimer timer;
        timer.start();
        some[i].scatterAndPaint(points, image);
        t[i].push_back(double(timer.nsecsElapsed()) / 1e6);
      }
    }
    std::printf("\nScatter, build and paint, %d points %s\n", int(points.x.size()),
                cloudy ? "scattered about the wave" : "on the wave");
    print(some, t);
  }
}

// One pan step: a tenth of the plot, then the repaint, over a line of kPanPoints zoomed to a
// tenth of its points. Each round pans every library the same way; the direction turns every
// kPanSteps steps. The times of each library, for the pan table and the budget line alike.
std::vector<std::vector<double>> panTimes(const std::vector<Peer>& some, QImage& image) {
  const Data line = makeData(kPanPoints);
  for (const Peer& p : some) p.preparePan(line);
  std::vector<std::vector<double>> t(some.size());
  for (int step = 0; step < kRounds * kPanSteps; ++step) {
    const bool right = (step / kPanSteps) % 2 == 0;
    for (std::size_t i : order(step, some.size())) {
      QElapsedTimer timer;
      timer.start();
      some[i].panAndPaint(right, image);
      t[i].push_back(double(timer.nsecsElapsed()) / 1e6);
    }
  }
  return t;
}

std::vector<Peer> panning(const std::vector<Peer>& peers) {
  std::vector<Peer> some;
  for (const Peer& p : peers)
    if (p.panAndPaint) some.push_back(p);
  return some;
}

// The pan table; returns its times for the budget lines.
std::vector<std::vector<double>> runPan(const std::vector<Peer>& peers, QImage& image) {
  const std::vector<Peer> some = panning(peers);
  auto t = panTimes(some, image);
  std::printf("\nPan a tenth of the plot and draw again, %d points, a tenth of them in view\n", kPanPoints);
  print(some, t);
  return t;
}

// The budgets side by side: each round draws both scatters with ours and QCustomPlot's default
// pen in turn, so that the ratios come from the same minutes; the pan line quotes the pan table.
void runBudget(const std::vector<Peer>& peers, QImage& image, const std::vector<std::vector<double>>& pan) {
  std::vector<Peer> some;
  for (const Peer& p : peers)
    if (p.scatterAndPaint && p.panAndPaint) some.push_back(p);
  if (some.size() < 2) return;
  const Data wave = makeData(100000), cloud = makeCloud(100000);
  std::vector<std::vector<double>> onWave(some.size()), scattered(some.size());
  const auto time = [&](const std::function<void()>& f) {
    QElapsedTimer timer;
    timer.start();
    f();
    return double(timer.nsecsElapsed()) / 1e6;
  };
  for (int round = 0; round < kRounds; ++round) {
    for (std::size_t i : order(round, some.size())) {
      image.fill(Qt::white);
      onWave[i].push_back(time([&] { some[i].scatterAndPaint(wave, image); }));
      image.fill(Qt::white);
      scattered[i].push_back(time([&] { some[i].scatterAndPaint(cloud, image); }));
    }
  }
  std::printf("\nBudgets, peer / ours of the medians, at least 1.00 each\n");
  const auto ratio = [&](const char* what, const std::vector<std::vector<double>>& t) {
    const double ourMs = median(t[0]), peerMs = median(t[1]);
    std::printf("  %-56s ours %7.2f ms  %s %7.2f ms  ratio %5.2f  %s\n", what, ourMs, some[1].name.c_str(), peerMs,
                peerMs / ourMs, peerMs / ourMs >= 1 ? "met" : "NOT MET");
  };
  ratio("Scatter of 100,000 points on the wave", onWave);
  ratio("Scatter of 100,000 points about the wave", scattered);
  // The pan table's first two libraries are ours and QCustomPlot's default pen.
  if (pan.size() >= 2) ratio("Pan step on a 100,000-point line (the pan table's)", pan);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // "alone" leaves the peers out, for a profile of ours.
  const bool alone = app.arguments().contains(QLatin1String("alone"));
  // "quick" leaves out the peers whose paint of a million points takes seconds: QCustomPlot's
  // 2 px pen and Qt Charts.
  const bool quick = app.arguments().contains(QLatin1String("quick"));
  std::vector<Peer> peers{ours()};
#ifdef VELTRANE_HAVE_QCUSTOMPLOT
  if (!alone) {
    peers.push_back(qcustomplot(1));
    if (!quick) peers.push_back(qcustomplot(2));
  }
#endif
#ifdef VELTRANE_HAVE_QTCHARTS
  // "noqtcharts" leaves Qt Charts out alone.
  if (!alone && !quick && !app.arguments().contains(QLatin1String("noqtcharts"))) peers.push_back(qtCharts());
#endif
  // Words on the command line pick the cases to run: line, append, scatter, pan, budget; none
  // runs all.
  QStringList picked = app.arguments().mid(1);
  picked.removeAll(QStringLiteral("alone"));
  picked.removeAll(QStringLiteral("noqtcharts"));
  picked.removeAll(QStringLiteral("quick"));
  const auto runs = [&](const char* name) { return picked.isEmpty() || picked.contains(QLatin1String(name)); };
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  std::printf("A line of n points in a %d x %d image, median of %d interleaved rounds (Release build expected)\n",
              kWidth, kHeight, kRounds);
  if (runs("line")) runLine(peers, image);
  if (runs("append")) {
    runAppend(peers, image, false);
    runAppend(peers, image, true);
  }
  if (runs("scatter")) runScatter(peers, image);
  std::vector<std::vector<double>> pan;
  if (runs("pan") || runs("budget")) pan = runPan(peers, image);
  if (runs("budget")) runBudget(peers, image, pan);
  return 0;
}
