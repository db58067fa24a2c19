// A line chart of 10,000 to 1,000,000 points, a scatter of 100,000 points and a pan step on a
// zoomed line of 100,000 points, side by side with the chart libraries a developer might pick
// instead, on the same work in one run: each round runs every library once, in turn,
// starting one further on each round, so that a busy machine slows all of them alike. Prints
// the median time of each and the ratio of the peer's time to ours (above 1: ours is faster).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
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
  // Set up once with the data and an x axis that has room for the appends.
  std::function<void(const Data&, double xMax)> prepareAppend;
  std::function<void(const Data&, QImage&)> appendAndPaint;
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
    c.primaryXAxis.maximum = xMax;
    view->setChart(c);
  };
  p.appendAndPaint = [view](const Data&, QImage& image) {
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
    plot->xAxis->setRange(0, xMax);
  };
  p.appendAndPaint = [plot, paint](const Data& d, QImage& image) {
    plot->graph(0)->addData(d.x.back(), d.y.back());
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
  p.appendAndPaint = [s, paint](const Data& d, QImage& image) {
    s->series->append(d.x.back(), d.y.back());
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

void print(const std::vector<Peer>& peers, const std::vector<double>& ms) {
  for (std::size_t i = 0; i < peers.size(); ++i) {
    std::printf("  %-18s %10.2f ms", peers[i].name.c_str(), ms[i]);
    if (i > 0) std::printf("   peer / ours %7.2f", ms[i] / ms[0]);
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
    std::vector<double> ms;
    for (const auto& t : times) ms.push_back(median(t));
    std::printf("\nBuild and paint, %d points\n", n);
    print(peers, ms);
  }
}

// One point appended at a time, the axis range holding: draw again. Each library keeps its
// own list, which grows by the same points.
void runAppend(const std::vector<Peer>& peers, QImage& image) {
  constexpr int n = 1000000;
  const double xMax = n + kAppends * kRounds;
  std::vector<Data> own(peers.size(), makeData(n));
  for (std::size_t i = 0; i < peers.size(); ++i) peers[i].prepareAppend(own[i], xMax);
  std::vector<std::vector<double>> times(peers.size());
  for (int round = 0; round < kRounds * kAppends; ++round) {
    for (std::size_t i : order(round, peers.size())) {
      own[i].add(wave(int(own[i].x.size())));
      QElapsedTimer timer;
      timer.start();
      peers[i].appendAndPaint(own[i], image);
      times[i].push_back(double(timer.nsecsElapsed()) / 1e6);
    }
  }
  std::vector<double> ms;
  for (const auto& t : times) ms.push_back(median(t));
  std::printf("\nAppend one point and draw again, %d points\n", n);
  print(peers, ms);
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
    std::vector<double> scatterMs;
    for (const auto& v : t) scatterMs.push_back(median(v));
    std::printf("\nScatter, build and paint, %d points %s\n", int(points.x.size()),
                cloudy ? "scattered about the wave" : "on the wave");
    print(some, scatterMs);
  }
}

// The budgets side by side: each round draws both scatters and a stretch of pan steps with
// ours and QCustomPlot's default pen in turn, so that the ratios come from the same minutes.
void runBudget(const std::vector<Peer>& peers, QImage& image) {
  std::vector<Peer> some;
  for (const Peer& p : peers)
    if (p.scatterAndPaint && p.panAndPaint) some.push_back(p);
  if (some.size() < 2) return;
  const Data wave = makeData(100000), cloud = makeCloud(100000), line = makeData(kPanPoints);
  for (Peer& p : some) p.preparePan(line);
  std::vector<std::vector<double>> onWave(some.size()), scattered(some.size()), pan(some.size());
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
    for (int step = 0; step < kPanSteps; ++step)
      for (std::size_t i : order(round * kPanSteps + step, some.size()))
        pan[i].push_back(time([&] { some[i].panAndPaint(round % 2 == 0, image); }));
  }
  std::printf("\nBudgets, one interleaved run (peer / ours, at least 1.00 each)\n");
  const auto ratio = [&](const char* what, const std::vector<std::vector<double>>& t) {
    const double ourMs = median(t[0]), peerMs = median(t[1]);
    std::printf("  %-52s ours %7.2f ms  %s %7.2f ms  ratio %5.2f  %s\n", what, ourMs, some[1].name.c_str(), peerMs,
                peerMs / ourMs, peerMs / ourMs >= 1 ? "met" : "NOT MET");
  };
  ratio("Scatter of 100,000 points on the wave", onWave);
  ratio("Scatter of 100,000 points about the wave", scattered);
  ratio("Pan step on a 100,000-point line (median step)", pan);
}

void runPan(const std::vector<Peer>& peers, QImage& image) {
  std::vector<Peer> some;
  for (const Peer& p : peers)
    if (p.panAndPaint) some.push_back(p);
  const Data line = makeData(kPanPoints);
  for (Peer& p : some) p.preparePan(line);
  std::vector<std::vector<double>> t(some.size());
  // Each round pans every library the same way; the direction turns every kPanSteps steps.
  for (int step = 0; step < kRounds * kPanSteps; ++step) {
    const bool right = (step / kPanSteps) % 2 == 0;
    for (std::size_t i : order(step, some.size())) {
      QElapsedTimer timer;
      timer.start();
      some[i].panAndPaint(right, image);
      t[i].push_back(double(timer.nsecsElapsed()) / 1e6);
    }
  }
  std::vector<double> panMs;
  for (const auto& v : t) panMs.push_back(median(v));
  std::printf("\nPan a tenth of the plot and draw again, %d points, a tenth of them in view\n", kPanPoints);
  print(some, panMs);
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // "alone" leaves the peers out, for a profile of ours.
  const bool alone = app.arguments().contains(QLatin1String("alone"));
  std::vector<Peer> peers{ours()};
#ifdef VELTRANE_HAVE_QCUSTOMPLOT
  if (!alone) {
    peers.push_back(qcustomplot(1));
    peers.push_back(qcustomplot(2));
  }
#endif
#ifdef VELTRANE_HAVE_QTCHARTS
  if (!alone) peers.push_back(qtCharts());
#endif
  // Words on the command line pick the cases to run: line, append, scatter, pan, budget; none
  // runs all.
  QStringList picked = app.arguments().mid(1);
  picked.removeAll(QStringLiteral("alone"));
  const auto runs = [&](const char* name) { return picked.isEmpty() || picked.contains(QLatin1String(name)); };
  QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
  std::printf("A line of n points in a %d x %d image, median of %d interleaved rounds (Release build expected)\n",
              kWidth, kHeight, kRounds);
  if (runs("line")) runLine(peers, image);
  if (runs("append")) runAppend(peers, image);
  if (runs("scatter")) runScatter(peers, image);
  if (runs("budget")) runBudget(peers, image);
  if (runs("pan")) runPan(peers, image);
  return 0;
}
