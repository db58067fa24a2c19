// Finding a word in a long document, as the find sample does: the bounded check reads every
// page's text and hands back the matches, then qpdf adds a highlight per match and saves.
//   200 pages: the check's find against `pdftotext FILE - | grep -ci WORD` on the same file, each
//   from a cold process; budget at least its speed (our time at most its time).
//   200 pages shaped as other writers' (columns, twelve fonts, two-byte fonts with and without
//   ToUnicode maps): the same pair and budget.
//   5,000 pages, one line a page with the word: the same pair and budget.
//   The highlights and the save after it are printed beside, with no budget of their own.
//   20,000 matches (500 pages of 40, and 20,000 pages of one): the find, the highlights and the
//   save in a process of its own, whose peak resident size is the figure, and beside it the peak
//   of the checker's find; budget under 150 MB each.
//   The checker's --text over a 116-page document in eight faces and over the 20,000 pages: its
//   peak resident size; budget under 100 MB (pages of ordinary text need little of their own).
//   The checker's --text over files of a few hundred KB whose objects parse to 100 MB and more (300
//   object streams, a megabyte of arrays), read once, beside the same with 33,000 objects more,
//   which it reads in stretches: peak resident size and processor time; budget the first within
//   12 MB and 1.5 times the second ("--parsed-large" runs these rows alone).
//   "--text-peak FILE" prints the last figure for any document, such as a manual from elsewhere;
//   "--compare FILE" the find against pdftotext | grep on it (the word is "PDF"); "--outside [FILE]"
//   that on the outside-shaped pages alone (and writes them to FILE).
// Order rotated between rounds; min and median printed. Pin it as users' machines are:
// taskset -c 0,1. Run by hand, not part of ctest; "--keep DIR" also leaves the documents in DIR.
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <functional>
#include <utility>
#include <stdexcept>
#include <vector>

#include "pdf/document_check.h"
#include "pdf/loaded_document.h"
#include "pdf/shape_annotation.h"
#include "pdf_fixtures.h"

namespace {

// Pages of 40 lines of about 75 characters, the first `withWord` of them holding "PDF"; a line
// in each of `faces` faces in turn (a manual's body, headings, code and emphasis).
QByteArray longDocument(int pages, int withWord, int faces = 1) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QPdfWriter writer(&buffer);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setResolution(72);
  QPainter painter(&writer);
  painter.setFont(QFont("DejaVu Sans", 7));
  const QString line = QStringLiteral("A PDF page keeps its layout; readers show every portable document alike. ");
  const QString plain = QStringLiteral("A page keeps its layout; every reader shows a portable document alike. ");
  const QString families[] = {QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                              QStringLiteral("DejaVu Sans Mono")};
  for (int p = 0; p < pages; ++p) {
    if (p > 0) writer.newPage();
    for (int l = 0; l < 40; ++l) {
      if (faces > 1) {
        const int face = (p + l) % faces;
        QFont font(families[face % 3], 7 + face % 2);
        font.setBold(face % 4 >= 2);
        font.setItalic(face % 8 >= 4);
        painter.setFont(font);
      }
      painter.drawText(QPointF(20, 30 + l * 18), (l < withWord ? line : plain) + QString::number(p * 40 + l));
    }
  }
  painter.end();
  return bytes;
}

// A document written by hand from its objects (the first the catalog), as other writers' files are.
QByteArray objectsPdf(const std::vector<QByteArray>& objects) {
  QByteArray pdf = "%PDF-1.7\n";
  std::vector<qsizetype> offsets;
  for (size_t i = 0; i < objects.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += QByteArray::number(qsizetype(i) + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(qsizetype(objects.size()) + 1) + "\n0000000000 65535 f \n";
  for (const qsizetype at : offsets) pdf += QByteArray::number(at).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(qsizetype(objects.size()) + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  return pdf;
}

QByteArray streamObject(const QByteArray& data) {
  return "<< /Length " + QByteArray::number(data.size()) + " >>\nstream\n" + data + "\nendstream";
}

// Pages shaped as manuals from other writers are: two columns, a heading, a line of code and a
// footnote a page, in twelve fonts of which each page uses five. Three are simple (standard faces
// with widths, one with its own glyph names); five are two-byte fonts with ToUnicode maps and widths
// of the 150 glyphs their subset keeps, as TeX engines write subsets; four name Adobe-Japan1 or
// Adobe-GB1 and have no map, as Japanese and Chinese writers leave them. A font skipped by a page
// comes back a few pages on. As those writers do, each page has resources of its own that name only
// the fonts it uses, the fonts themselves shared. The left column's lines hold "PDF", `withWord` of
// them a page.
QByteArray outsideDocument(int pages, int withWord) {
  constexpr int kFonts = 12, kFirstFont = 3, kToUnicodeFonts = 5, kCollectionFonts = 4, kSubsetGlyphs = 150;
  std::vector<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
  // Objects from 3: each font, then what it refers to.
  auto add = [&](QByteArray object) {
    objects.push_back(std::move(object));
    return QByteArray::number(qsizetype(objects.size())) + " 0 R";
  };
  QByteArray widths = "[";
  for (int c = 32; c < 127; ++c) widths += QByteArray::number(250 + c % 7 * 60) + ' ';
  widths += "]";
  QByteArray names;
  for (const char* name : {"quoteright", "quoteleft", "fi", "fl", "endash", "emdash", "bullet", "dagger"})
    names += QByteArray("/") + name + ' ';
  QByteArray fontRefs[kFonts];
  fontRefs[0] =
      add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Roman /Encoding /WinAnsiEncoding /FirstChar 32 "
          "/LastChar 126 /Widths " +
          widths + " >>");
  fontRefs[1] =
      add("<< /Type /Font /Subtype /Type1 /BaseFont /Times-Bold /Encoding << /BaseEncoding "
          "/WinAnsiEncoding /Differences [1 " +
          names + "] >> /FirstChar 32 /LastChar 126 /Widths " + widths + " >>");
  fontRefs[2] = add("<< /Type /Font /Subtype /Type1 /BaseFont /Courier /Encoding /WinAnsiEncoding >>");
  for (int f = 0; f < kToUnicodeFonts + kCollectionFonts; ++f) {
    const bool mapped = f < kToUnicodeFonts;
    QByteArray w = "[", map;
    for (int g = 0; g < kSubsetGlyphs; ++g) {
      const int cid = 1000 + g * 3 + f;
      w += QByteArray::number(cid) + " [" + QByteArray::number(900 + g % 100) + "] ";
      if (mapped)
        map += "<" + QByteArray::number(cid, 16).rightJustified(4, '0') + "> <" +
               QByteArray::number(0x4E00 + cid % 5000, 16).rightJustified(4, '0') + ">\n";
    }
    w += "]";
    const QByteArray ordering = f % 2 ? "GB1" : "Japan1";
    const QByteArray descendant = "<< /Type /Font /Subtype /CIDFontType0 /BaseFont /Outside" + QByteArray::number(f) +
                                  " /CIDSystemInfo << /Registry (Adobe) /Ordering (" +
                                  (mapped ? QByteArray("Identity") : ordering) + ") /Supplement 0 >> /DW 1000 /W " + w +
                                  " >>";
    const qsizetype at = qsizetype(objects.size());
    objects.push_back({});
    const QByteArray descendantRef = add(descendant);
    QByteArray toUnicode;
    if (mapped)
      toUnicode = " /ToUnicode " + add(streamObject("/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
                                                    "1 begincodespacerange <0000> <FFFF> endcodespacerange\n" +
                                                    QByteArray::number(kSubsetGlyphs) + " beginbfchar\n" + map +
                                                    "endbfchar\nendcmap CMapName currentdict "
                                                    "/CMap defineresource pop end end"));
    objects[size_t(at)] = "<< /Type /Font /Subtype /Type0 /BaseFont /Outside" + QByteArray::number(f) +
                          " /Encoding /Identity-H /DescendantFonts [" + descendantRef + "]" + toUnicode + " >>";
    fontRefs[kFirstFont + f] = QByteArray::number(at + 1) + " 0 R";
  }
  const QByteArray words[] = {"portable", "document", "layout", "readers", "keeps", "every", "page", "alike"};
  QByteArray kids;
  for (int p = 0; p < pages; ++p) {
    const int mapped = kFirstFont + p % kToUnicodeFonts,
              collection = kFirstFont + kToUnicodeFonts + p % kCollectionFonts;
    QByteArray content = "BT /F1 14 Tf 50 800 Td (Chapter " + QByteArray::number(p) + " \001Outside\002 pages) Tj ET\n";
    content += "BT /F0 9 Tf 50 770 Td 11 TL\n";
    for (int l = 0; l < 60; ++l) {
      QByteArray line = l < withWord ? "A PDF" : "The";
      for (int k = 0; k < 6; ++k) line += ' ' + words[(p + l + k) % 8];
      content += "[(" + line + ") -250 (" + QByteArray::number(p * 60 + l) + ")] TJ T*\n";
    }
    content += "ET\nBT 310 770 Td 11 TL\n";
    for (int l = 0; l < 60; ++l) {
      const int font = l % 2 ? collection : mapped, f = font - kFirstFont;
      content += "/F" + QByteArray::number(font) + " 9 Tf\n";
      QByteArray codes = "<";
      for (int k = 0; k < 22; ++k)
        codes +=
            QByteArray::number(1000 + ((p * 7 + l * 13 + k * 29) % kSubsetGlyphs) * 3 + f, 16).rightJustified(4, '0');
      content += codes + "> Tj T*\n";
    }
    content += "ET\nBT /F2 8 Tf 50 90 Td (int main() { return read(\"page\"); }) Tj ET\n";
    content += "BT /F0 7 Tf 50 60 Td (1 A footnote under the columns, in small print) Tj ET\n";
    const QByteArray contentRef = add(streamObject(content));
    QByteArray fontList;
    for (const int f : {0, 1, 2, mapped, collection})
      fontList += "/F" + QByteArray::number(f) + ' ' + fontRefs[f] + ' ';
    const QByteArray resources = add("<< /Font << " + fontList + ">> >>");
    kids += add("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Contents " + contentRef + " /Resources " +
                resources + " >>") +
            ' ';
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
  return objectsPdf(objects);
}

struct Figures {
  qint64 min = 0;
  qint64 median = 0;
};

Figures figuresOf(std::vector<qint64> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms.front(), ms[ms.size() / 2]};
}

qsizetype findWithCheck(const QByteArray& bytes) {
  const pdf::DocumentCheck::Outcome outcome =
      pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::find, {}, QStringLiteral("PDF"));
  if (!outcome.passed) throw std::runtime_error(outcome.refusal.toStdString());
  return outcome.matches.size();
}

// `checkMs` gets the time of the check alone: the rest is the highlights and the save.
qsizetype findAndHighlight(const QByteArray& bytes, qint64& checkMs) {
  QElapsedTimer clock;
  clock.start();
  const pdf::DocumentCheck::Outcome outcome =
      pdf::DocumentCheck::checkBytes(bytes, pdf::DocumentCheck::Use::find, {}, QStringLiteral("PDF"));
  if (!outcome.passed) throw std::runtime_error(outcome.refusal.toStdString());
  checkMs = clock.elapsed();
  pdf::LoadedDocument document(bytes, {}, outcome);
  return pdf::savedWithHighlights(document, outcome.matches, QColor(255, 235, 59), QStringLiteral("PDF")).isEmpty()
             ? 0
             : outcome.matches.size();
}

// Lines holding the word, as grep counts them (pdftotext keeps one text line per drawn line).
qsizetype pdftotextGrep(const QString& path) {
  QProcess shell;
  shell.start(QStringLiteral("sh"),
              {QStringLiteral("-c"), QStringLiteral("pdftotext '%1' - | grep -ci PDF").arg(path)});
  if (!shell.waitForFinished(-1)) throw std::runtime_error("pdftotext | grep did not run");
  return shell.readAllStandardOutput().trimmed().toLongLong();
}

// Our find against pdftotext | grep on `bytes`, rotated over `rounds`; prints both and the
// ratio of their speeds against `budget` (the least share of pdftotext's speed).
void compareWithPdftotext(const char* what, const QByteArray& bytes, int rounds, double budget) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) throw std::runtime_error("no temporary file");
  std::vector<qint64> ours, peer;
  qsizetype ourMatches = 0, peerLines = 0;
  for (int round = 0; round < rounds; ++round) {
    const std::function<void()> runs[] = {[&] {
                                            QElapsedTimer clock;
                                            clock.start();
                                            ourMatches = findWithCheck(bytes);
                                            ours.push_back(clock.elapsed());
                                          },
                                          [&] {
                                            QElapsedTimer clock;
                                            clock.start();
                                            peerLines = pdftotextGrep(file.fileName());
                                            peer.push_back(clock.elapsed());
                                          }};
    runs[round % 2]();
    runs[1 - round % 2]();
  }
  const Figures o = figuresOf(ours), p = figuresOf(peer);
  std::printf("find over %s (%lld matches)       min %6lld ms  median %6lld ms\n", what,
              static_cast<long long>(ourMatches), static_cast<long long>(o.min), static_cast<long long>(o.median));
  std::printf("pdftotext | grep -ci (%lld lines)           min %6lld ms  median %6lld ms\n",
              static_cast<long long>(peerLines), static_cast<long long>(p.min), static_cast<long long>(p.median));
  const double speed = double(p.median) / double(std::max<qint64>(o.median, 1));
  const double speedOfMin = double(p.min) / double(std::max<qint64>(o.min, 1));
  std::printf("  speed against pdftotext | grep: %.2fx (median) %.2fx (min)   budget >= %.2fx by median   %s\n", speed,
              speedOfMin, budget, speed >= budget ? "within" : "OVER");
  std::fflush(stdout);
}

// This process's own peak resident size, in KB. The system's figure for a process (getrusage)
// starts from the size of the process that started it, so a child of this bench, which holds
// thousands of pages, would report the bench's size: VmHWM counts its own memory alone.
long ownPeakKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).simplified().split(' ').value(0).toLong();
  return 0;
}

// The find sample's whole path in this process: the figure is its peak resident size.
int findAndHighlightAlone(const QString& path) {
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = in.readAll();
  qint64 checkMs = 0;
  const qsizetype found = findAndHighlight(bytes, checkMs);
  std::printf("%lld %ld\n", static_cast<long long>(found), ownPeakKb());
  return 0;
}

// The checker with `use` ("--text" or "--find", of "PDF") over the file at `path`, started from
// this process, which holds nothing else: the figure is its child's peak resident size, which the
// system counts from this process's size (some 30 MB, under every budget) up.
int checkerAlone(const QString& use, const QString& path) {
  QProcess checker;
  checker.setStandardOutputFile(QProcess::nullDevice());
  checker.setProcessEnvironment(pdf::DocumentCheck::helperEnvironment());
  checker.start(pdf::DocumentCheck::helperProgram(), {use, path});
  checker.write(QByteArray(1, '\0') + "PDF");
  checker.closeWriteChannel();
  if (!checker.waitForFinished(-1)) return 1;
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  const long cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000l +
                     (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000l;
  std::printf("%d %ld %ld\n", checker.exitCode(), usage.ru_maxrss, cpuMs);
  return 0;
}

struct CheckerFigures {
  long long status = -1, peakMb = 0, cpuMs = 0;
};

// The checker with `use` over the file at `path`, alone in a process of this program's.
CheckerFigures checkerFigures(const char* use, const QString& path) {
  QProcess alone;
  alone.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--checker-peak-of"), QString::fromLatin1(use), path});
  if (!alone.waitForFinished(-1) || alone.exitCode() != 0) throw std::runtime_error("the checker did not run");
  const QList<QByteArray> figures = alone.readAllStandardOutput().trimmed().split(' ');
  return {figures.value(0).toLongLong(), figures.value(1).toLongLong() / 1024, figures.value(2).toLongLong()};
}

// The peak resident size of the checker with `use` over the file at `path`, against `budgetMb`.
void peakOfChecker(const char* use, const char* what, const QString& path, long long budgetMb) {
  const auto [status, peakMb, cpuMs] = checkerFigures(use, path);
  std::printf("checker %s over %s (status %lld), peak resident size   %lld MB   budget < %lld MB   %s\n", use, what,
              status, peakMb, budgetMb, status == 0 && peakMb < budgetMb ? "within" : "OVER");
  std::fflush(stdout);
}

void peakOfChecker(const char* use, const char* what, const QByteArray& bytes, long long budgetMb) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) throw std::runtime_error("no temporary file");
  peakOfChecker(use, what, file.fileName(), budgetMb);
}

// The checker's --text over `bytes` read once (they are one stretch) and with 33,000 objects more,
// read in stretches: the first within 12 MB and 1.5 times the second.
void onceBesideStretches(const char* what, bool streams) {
  CheckerFigures figures[2];
  for (const int nulls : {0, 33'000}) {
    QTemporaryFile file;
    const QByteArray bytes = pdffix::largelyParsedPdf(streams, nulls);
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
      throw std::runtime_error("no temporary file");
    figures[nulls ? 1 : 0] = checkerFigures("--text", file.fileName());
  }
  const CheckerFigures &once = figures[0], &stretched = figures[1];
  const bool within = once.status == 0 && stretched.status == 0 && once.peakMb <= stretched.peakMb + 12 &&
                      once.cpuMs <= stretched.cpuMs * 3 / 2;
  std::printf(
      "checker --text over %s (status %lld, %lld): read once %lld MB %lld ms, in stretches %lld MB %lld ms"
      "   budget within 12 MB and 1.5x   %s\n",
      what, once.status, stretched.status, once.peakMb, once.cpuMs, stretched.peakMb, stretched.cpuMs,
      within ? "within" : "OVER");
  std::fflush(stdout);
}

// The peak resident size of a process that finds and highlights every match in `bytes`, and of
// the checker's find in it.
void peakOfFindAndHighlight(const char* what, const QByteArray& bytes) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()) throw std::runtime_error("no temporary file");
  QProcess alone;
  alone.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--peak-of"), file.fileName()});
  if (!alone.waitForFinished(-1) || alone.exitCode() != 0) throw std::runtime_error("the find did not run");
  const QList<QByteArray> figures = alone.readAllStandardOutput().trimmed().split(' ');
  const long long matches = figures.value(0).toLongLong(), peakMb = figures.value(1).toLongLong() / 1024;
  std::printf(
      "find and highlight %lld matches over %s, peak resident size of the process   %lld MB   budget < 150 MB"
      "   %s\n",
      matches, what, peakMb, peakMb < 150 ? "within" : "OVER");
  std::fflush(stdout);
  peakOfChecker("--find", what, file.fileName(), 150);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc == 3 && QByteArray(argv[1]) == "--peak-of") return findAndHighlightAlone(QString::fromLocal8Bit(argv[2]));
  if (argc == 4 && QByteArray(argv[1]) == "--checker-peak-of")
    return checkerAlone(QString::fromLatin1(argv[2]), QString::fromLocal8Bit(argv[3]));
  try {
    if (argc == 3 && QByteArray(argv[1]) == "--text-peak") {
      peakOfChecker("--text", argv[2], QString::fromLocal8Bit(argv[2]), 100);
      return 0;
    }
    if (argc == 2 && QByteArray(argv[1]) == "--parsed-large") {
      onceBesideStretches("300 object streams", true);
      onceBesideStretches("a megabyte of arrays", false);
      return 0;
    }
    if (argc == 3 && QByteArray(argv[1]) == "--compare") {
      QFile in(QString::fromLocal8Bit(argv[2]));
      if (!in.open(QIODevice::ReadOnly)) return 1;
      compareWithPdftotext(argv[2], in.readAll(), 5, 1.0);
      return 0;
    }
    if (argc >= 2 && QByteArray(argv[1]) == "--outside") {
      const QByteArray outside = outsideDocument(200, 20);
      QFile kept(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
      if (argc > 2 && kept.open(QIODevice::WriteOnly)) kept.write(outside);
      compareWithPdftotext("200 outside-shaped pages", outside, 5, 1.0);
      return 0;
    }
    const QByteArray manual = longDocument(116, 0, 8);
    const QByteArray pages20000 = longDocument(20000, 1);
    // The memory cases' documents, for measuring them one by one by hand.
    if (argc > 2 && QByteArray(argv[1]) == "--keep") {
      for (const auto& [name, bytes] :
           {std::pair{"text116faces.pdf", manual}, std::pair{"find20000pages.pdf", pages20000}}) {
        QFile kept(QDir(QString::fromLocal8Bit(argv[2])).filePath(QLatin1String(name)));
        if (kept.open(QIODevice::WriteOnly)) kept.write(bytes);
      }
    }
    peakOfChecker("--text", "116 pages in eight faces", manual, 100);
    peakOfChecker("--text", "20,000 pages", pages20000, 100);
    onceBesideStretches("300 object streams", true);
    onceBesideStretches("a megabyte of arrays", false);
    peakOfFindAndHighlight("20,000 pages", pages20000);
    const QByteArray short200 = longDocument(200, 40);
    compareWithPdftotext("200 pages", short200, 5, 1.0);
    const QByteArray outside200 = outsideDocument(200, 20);
    compareWithPdftotext("200 outside-shaped pages", outside200, 5, 1.0);
    const QByteArray long5000 = longDocument(5000, 1);
    compareWithPdftotext("5,000 pages", long5000, 3, 1.0);
    const QByteArray matches20000 = longDocument(500, 40);
    peakOfFindAndHighlight("500 pages", matches20000);
    // The documents, for timing other readers on them by hand.
    if (argc > 2 && QByteArray(argv[1]) == "--keep") {
      for (const auto& [name, bytes] :
           {std::pair{"find200.pdf", short200}, std::pair{"find200outside.pdf", outside200},
            std::pair{"find5000.pdf", long5000}, std::pair{"find20000matches.pdf", matches20000}}) {
        QFile kept(QDir(QString::fromLocal8Bit(argv[2])).filePath(QLatin1String(name)));
        if (kept.open(QIODevice::WriteOnly)) kept.write(bytes);
      }
    }
    std::vector<qint64> highlighted;
    qsizetype highlights = 0;
    for (int round = 0; round < 3; ++round) {
      QElapsedTimer clock;
      clock.start();
      qint64 checkMs = 0;
      highlights = findAndHighlight(long5000, checkMs);
      highlighted.push_back(clock.elapsed() - checkMs);
    }
    const Figures h = figuresOf(highlighted);
    std::printf("then the highlights and the save, 5,000 pages (%lld)   min %6lld ms  median %6lld ms\n",
                static_cast<long long>(highlights), static_cast<long long>(h.min), static_cast<long long>(h.median));
  } catch (const std::exception& e) {
    // The checker's limit counts its processor time, which a machine busy on the same cores
    // stretches.
    std::printf("%s\n", e.what());
    return 1;
  }
  return 0;
}
