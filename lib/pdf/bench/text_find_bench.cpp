// Finding a word in a long document: 200 pages of 3,000 characters each, loaded from bytes,
// every page searched. Budget: under 2 s. Run by hand, not part of ctest.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "pdf/text_extractor.h"
#include "pdf/text_finder.h"

namespace {

QByteArray longDocument(int pages) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setFont(QFont("DejaVu Sans", 7));
  const QString line = QStringLiteral("A PDF page keeps its layout; readers show every portable document alike. ");
  for (int p = 0; p < pages; ++p) {
    if (p > 0) writer.newPage();
    for (int l = 0; l < 40; ++l) painter.drawText(QPointF(20, 30 + l * 18), line);
  }
  painter.end();
  return bytes;
}

void BM_FindInLongDocument(benchmark::State& state) {
  const QByteArray bytes = longDocument(int(state.range(0)));
  qsizetype matches = 0;
  for (auto _ : state) {
    const pdf::TextExtractor extractor(bytes);
    matches = pdf::TextFinder(extractor).find(QStringLiteral("PDF")).size();
    benchmark::DoNotOptimize(matches);
  }
  state.counters["matches"] = double(matches);
}
BENCHMARK(BM_FindInLongDocument)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ExtractLongDocument(benchmark::State& state) {
  const QByteArray bytes = longDocument(int(state.range(0)));
  qsizetype characters = 0;
  for (auto _ : state) {
    characters = pdf::TextExtractor(bytes).text().size();
    benchmark::DoNotOptimize(characters);
  }
  state.counters["characters"] = double(characters);
}
BENCHMARK(BM_ExtractLongDocument)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  return 0;
}
