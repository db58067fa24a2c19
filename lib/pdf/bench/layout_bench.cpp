// The page reader's layout on one line of 10^4, 10^5 and 10^6 glyphs, each an em apart, drawn
// leftwards, or each over the last: the processor time of reading the page (the best of three),
// and its growth over ten times the glyphs, whose budget is 15 times the time (n log n with room).
//   pdf_layout_bench [--keep DIR]   (DIR gets the pages as PDF files)
// Each page is read in a process of its own. Run by hand, not part of ctest; pin it as users'
// machines are: taskset -c 0.
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QStringList>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <string>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include "page_text_reader.h"

namespace {

// One page as wide as the line, drawing `glyphs` letters with `kern` thousandths of an em after
// each, from `start`; at most 100,000 to an array, as arrays are bounded.
void linePage(QPDF& qpdf, int glyphs, const QByteArray& kern, double start) {
  QByteArray content = "BT /F1 10 Tf " + QByteArray::number(start, 'f', 0) + " 100 Td";
  for (int from = 0; from < glyphs; from += 100'000)
    content += " [" + ("(a)" + kern + ' ').repeated(std::min(glyphs - from, 100'000)) + "] TJ";
  content += " ET";
  qpdf.emptyPDF();
  QPDFObjectHandle page = qpdf.makeIndirectObject(QPDFObjectHandle::parse(
      "<< /Type /Page /MediaBox [0 0 " + std::to_string(16 * glyphs + 1000) +
      " 200] /Resources << /Font << /F1 << /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding "
      "/WinAnsiEncoding >> >> >> >>"));
  page.replaceKey("/Contents", QPDFObjectHandle::newStream(&qpdf, content.toStdString()));
  QPDFPageDocumentHelper(qpdf).addPage(QPDFPageObjectHelper(page), false);
}

// The processor time of reading the page, in milliseconds: the best of three; the glyphs read into
// `read`.
double readMs(QPDF& qpdf, qsizetype& read) {
  double best = 1e300;
  for (int round = 0; round < 3; ++round) {
    pdf::PageTextReader reader;
    const std::clock_t start = std::clock();
    const pdf::LogicalLine text = reader.read(QPDFPageDocumentHelper(qpdf).getAllPages().front());
    best = std::min(best, double(std::clock() - start) * 1000 / CLOCKS_PER_SEC);
    read = text.text.count(QLatin1Char('a'));
  }
  return best;
}

struct Measured {
  double ms = -1;
  qsizetype read = 0;
};

// The page built and read in a child of its own, which starts from the heap a fresh checker starts
// with: read in this process after a larger page, a smaller one would take that page's freed
// blocks warm, and the growth from it would be the heap's, not the layout's.
Measured measuredAlone(int glyphs, const char* kern, bool leftwards, const QString& keptAs) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    QPDF qpdf;
    linePage(qpdf, glyphs, kern, leftwards ? 16.0 * glyphs : 20);
    if (!keptAs.isEmpty()) QPDFWriter(qpdf, QFile::encodeName(keptAs).constData()).write();
    Measured measured;
    measured.ms = readMs(qpdf, measured.read);
    const bool written = write(pipeEnds[1], &measured, sizeof measured) == ssize_t(sizeof measured);
    std::_Exit(written ? 0 : 1);
  }
  close(pipeEnds[1]);
  Measured measured;
  if (child < 0 || read(pipeEnds[0], &measured, sizeof measured) != ssize_t(sizeof measured)) measured = {};
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return measured;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // Large blocks from the system each time, as the checker takes them: else a line whose vectors
  // fit the heap's kept blocks would be timed warm against one whose vectors do not.
  mallopt(M_MMAP_THRESHOLD, 1024 * 1024);
  const QStringList arguments = QCoreApplication::arguments();
  const qsizetype keep = arguments.indexOf(QStringLiteral("--keep"));
  const struct {
    const char* what;
    const char* kern;
    bool leftwards;
  } lines[] = {
      {"an em apart", "-1000", false}, {"drawn leftwards", "2000", true}, {"each over the last", "556", false}};
  for (const auto& line : lines) {
    double before = 0;
    for (const int glyphs : {10'000, 100'000, 1'000'000}) {
      const QString keptAs = keep > 0 && keep + 1 < arguments.size()
                                 ? arguments[keep + 1] + QStringLiteral("/line-%1-%2.pdf").arg(line.kern).arg(glyphs)
                                 : QString();
      const Measured measured = measuredAlone(glyphs, line.kern, line.leftwards, keptAs);
      if (measured.ms < 0) {
        std::fprintf(stderr, "the page of %d glyphs could not be read in a process of its own\n", glyphs);
        return 1;
      }
      const double ms = measured.ms;
      std::printf("%-19s %9d glyphs (%lld read): %9.1f ms", line.what, glyphs, static_cast<long long>(measured.read),
                  ms);
      if (before > 0) std::printf(", %5.1fx the time of a tenth (budget 15x)", ms / before);
      std::printf("\n");
      before = ms;
    }
  }
  return 0;
}
