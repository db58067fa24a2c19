// The checker over long documents: what qpdf resolves for one part of the work goes with it, so
// the checker's peak memory does not grow with the pages, and every page still reads, in order.
#include "pdf/document_check.h"
#include "pdf_fixtures.h"

#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

extern char** environ;

namespace {

// `pages` pages, page N drawing "Page N" with a font of its own, as some writers give every page:
// its widths alone are a few hundred objects to qpdf.
QByteArray checkerMemoryPages(int pages) {
  QByteArray widths = "[";
  for (int code = 32; code < 256; ++code) widths += QByteArray::number(500 + code) + ' ';
  widths += ']';
  QList<QByteArray> objects{"<< /Type /Catalog /Pages 2 0 R >>", {}};
  QByteArray kids;
  for (int page = 0; page < pages; ++page) {
    const int id = int(objects.size()) + 1;
    kids += QByteArray::number(id) + " 0 R ";
    objects << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " + QByteArray::number(id + 1) +
                   " 0 R /Resources << /Font << /F1 " + QByteArray::number(id + 2) + " 0 R >> >> >>";
    objects << pdffix::rawStream("", "BT /F1 12 Tf 20 150 Td (Page " + QByteArray::number(page) + ") Tj ET");
    objects << "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding /FirstChar 32 "
               "/LastChar 255 /Widths " +
                   widths + " >>";
  }
  objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>";
  return pdffix::rawPdf(objects);
}

struct CheckerRun {
  int status = -1;
  long peakKb = 0;  // the peak resident size of the checker alone
  QByteArray output;
};

// The checker on `path`, `input` on its standard input; waited for by itself, so that the system
// reports its peak. That figure starts from the size of the process that started it (this test
// program): a difference of two of them errs low, never high.
CheckerRun checkerMemoryRun(const QDir& folder, const QString& use, const QString& path, const QByteArray& input) {
  CheckerRun run;
  QFile in(folder.filePath("input")), out(folder.filePath("output"));
  if (!in.open(QIODevice::WriteOnly) || in.write(input) != input.size()) return run;
  in.close();
  const QByteArray program = QFile::encodeName(pdf::DocumentCheck::helperProgram());
  const QByteArray useBytes = use.toLatin1(), file = QFile::encodeName(path);
  const QByteArray inPath = QFile::encodeName(in.fileName()), outPath = QFile::encodeName(out.fileName());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, inPath.constData(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char* arguments[] = {const_cast<char*>(program.constData()), const_cast<char*>(useBytes.constData()),
                       const_cast<char*>(file.constData()), nullptr};
  // In the environment the program starts it with.
  std::vector<QByteArray> variables;
  for (const QString& variable : pdf::DocumentCheck::helperEnvironment().toStringList())
    variables.push_back(variable.toLocal8Bit());
  std::vector<char*> environment;
  for (QByteArray& variable : variables) environment.push_back(variable.data());
  environment.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, program.constData(), &actions, nullptr, arguments, environment.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid) return run;
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.peakKb = usage.ru_maxrss;
  if (out.open(QIODevice::ReadOnly)) run.output = out.readAll();
  return run;
}

TEST(CheckerMemory, ALongDocumentNeedsLittleMoreThanAShortOne) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory aside";
#endif
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString shortPath = folder.filePath("short.pdf"), longPath = folder.filePath("long.pdf");
  constexpr int kPages = 3000;
  for (const auto& [path, pages] : {std::pair{shortPath, 1}, std::pair{longPath, kPages}}) {
    QFile file(path);
    const QByteArray bytes = checkerMemoryPages(pages);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  // Each use against the same use over one page. Holding every page's font, the checker needed
  // some 170 MB more over the long one; the file itself is 5 MB.
  const QByteArray find = QByteArray(1, '\0') + "Page 2999";
  for (const auto& [use, input] :
       {std::pair{QStringLiteral("--edit"), QByteArray(1, '\0')},
        std::pair{QStringLiteral("--text"), QByteArray(1, '\0')}, std::pair{QStringLiteral("--find"), find}}) {
    SCOPED_TRACE(use.toStdString());
    const CheckerRun one = checkerMemoryRun(QDir(folder.path()), use, shortPath, input);
    const CheckerRun many = checkerMemoryRun(QDir(folder.path()), use, longPath, input);
    ASSERT_EQ(one.status, 0);
    ASSERT_EQ(many.status, 0);
    EXPECT_LT(many.peakKb - one.peakKb, 40 * 1024) << one.peakKb << " KB over one page, " << many.peakKb;
  }
}

TEST(CheckerMemory, EveryPageReadsInOrderAcrossTheStretches) {
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  constexpr int kPages = 1300;  // three stretches of pages, the last one short
  const QString path = folder.filePath("long.pdf");
  QFile file(path);
  const QByteArray bytes = checkerMemoryPages(kPages);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  file.close();

  const CheckerRun text = checkerMemoryRun(QDir(folder.path()), "--text", path, QByteArray(1, '\0'));
  ASSERT_EQ(text.status, 0);
  QByteArray expected = text.output.left(text.output.indexOf('\n') + 1);  // the "W" line
  ASSERT_TRUE(expected.startsWith("W " + QByteArray::number(kPages) + ' '));
  for (int page = 0; page < kPages; ++page) {
    const QByteArray words = "Page " + QByteArray::number(page);
    expected += "T " + QByteArray::number(words.size()) + '\n' + words + '\n';
  }
  EXPECT_EQ(text.output, expected + "P " + QByteArray::number(kPages) + '\n');

  // Matches name the page they are on, in the first stretch, the middle one and the last.
  for (const int page : {0, 511, 512, 1024, 1299}) {
    const QByteArray words = "Page " + QByteArray::number(page);
    const CheckerRun found = checkerMemoryRun(QDir(folder.path()), "--find", path, QByteArray(1, '\0') + words);
    ASSERT_EQ(found.status, 0);
    const QList<QByteArray> lines = found.output.split('\n');
    ASSERT_EQ(lines.size(), 4) << found.output.constData();  // W, F, P and the end
    EXPECT_TRUE(lines[1].startsWith("F " + QByteArray::number(page) + ' ')) << lines[1].constData();
  }
}

// A ToUnicode map of a few kilobytes whose one range gives every two-byte code a target of 20 KB
// (each code its own copy, the last character counting up) takes memory for what the map holds,
// not for its range times its target: the checker reads it within a few megabytes of a page
// without it, where it was refused at its 300 MB limit. A page that draws 5,000 such codes, 50
// million characters, is cut with its note within 100 MB, where it was refused at the limit.
TEST(CheckerMemory, AToUnicodeRangeOfLongTargetsTakesMemoryForWhatItHolds) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory aside";
#endif
  const QByteArray target = QByteArray("0041").repeated(10'000);
  const QByteArray map =
      "/CIDInit /ProcSet findresource begin 12 dict begin begincmap\n"
      "1 begincodespacerange <0000> <FFFF> endcodespacerange\n"
      "1 beginbfrange\n<0000> <FFFF> <" +
      target +
      ">\nendbfrange\n"
      "endcmap CMapName currentdict /CMap defineresource pop end end";
  // The codes on the page, below "Before"; many of them in a small size, so all stay on it.
  auto page = [&](const QByteArray& toUnicode, const QByteArray& codes = "00000001", const QByteArray& size = "12") {
    return pdffix::rawPdf(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R "
         "/F2 6 0 R >> >> >>",
         pdffix::rawStream("", "BT /F1 12 Tf 20 150 Td (Before) Tj /F2 " + size + " Tf 0 -30 Td <" + codes + "> Tj ET"),
         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
         "<< /Type /Font /Subtype /Type0 /BaseFont /Wide /Encoding /Identity-H /DescendantFonts [7 0 R] " + toUnicode +
             " >>",
         "<< /Type /Font /Subtype /CIDFontType2 /BaseFont /Wide /CIDSystemInfo << /Registry (Adobe) /Ordering "
         "(Identity) /Supplement 0 >> /DW 500 >>",
         pdffix::rawStream("", map)});
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString plainPath = folder.filePath("plain.pdf"), mappedPath = folder.filePath("mapped.pdf");
  const QString drawnPath = folder.filePath("drawn.pdf");
  for (const auto& [path, bytes] :
       {std::pair{plainPath, page("")}, std::pair{mappedPath, page("/ToUnicode 8 0 R")},
        std::pair{drawnPath, page("/ToUnicode 8 0 R", QByteArray("0000").repeated(5'000), "0.1")}}) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  }
  const CheckerRun plain = checkerMemoryRun(QDir(folder.path()), "--text", plainPath, QByteArray(1, '\0'));
  const CheckerRun mapped = checkerMemoryRun(QDir(folder.path()), "--text", mappedPath, QByteArray(1, '\0'));
  ASSERT_EQ(plain.status, 0);
  ASSERT_EQ(mapped.status, 0);
  // Both codes read through the range: the target, then the target with its last letter counted up.
  const QByteArray text = "Before\n" + QByteArray(10'000, 'A') + QByteArray(9'999, 'A') + 'B';
  EXPECT_TRUE(mapped.output.contains("T " + QByteArray::number(text.size()) + '\n' + text + '\n'));
  EXPECT_LT(mapped.peakKb - plain.peakKb, 16 * 1024) << plain.peakKb << " KB without the map, " << mapped.peakKb;

  const CheckerRun drawn = checkerMemoryRun(QDir(folder.path()), "--text", drawnPath, QByteArray(1, '\0'));
  ASSERT_EQ(drawn.status, 0) << "exit status 6: out of memory";
  EXPECT_TRUE(drawn.output.contains("\nC 0 it was cut at the limit of 1,000,000 characters\n"));
  EXPECT_TRUE(drawn.output.contains("Before\n" + QByteArray(10'000, 'A')));
  EXPECT_LT(drawn.peakKb - plain.peakKb, 100 * 1024) << plain.peakKb << " KB without the map, " << drawn.peakKb;
}

// Pages whose objects parse large, as an index's thousands of links do: each page's annotation
// here holds 10,000 numbers, in an object stream of its own. --find, which touches every page's
// annotations, reads all 600 pages in stretches that end at what the heap holds, where stretches
// of 512 pages held over 300 MB and the check was refused out of memory.
TEST(CheckerMemory, PagesWhoseObjectsParseLargeAreReadWithinTheMemoryLimit) {
  constexpr int kPages = 600;
  const int firstPacked = 4 + kPages + 2;  // packedPdf puts each packed object after its own stream
  QList<QByteArray> plain{"<< /Type /Catalog /Pages 2 0 R >>",
                          {},
                          pdffix::rawStream("", "BT /F1 12 Tf 20 150 Td (Indexed) Tj ET"),
                          "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>"};
  QByteArray kids;
  for (int page = 0; page < kPages; ++page) {
    kids += QByteArray::number(plain.size() + 1) + " 0 R ";
    plain << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 3 0 R /Resources << /Font << /F1 4 0 "
             "R >> >> /Annots [" +
                 QByteArray::number(firstPacked + 2 * page) + " 0 R] >>";
  }
  plain[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(kPages) + " >>";
  const QList<QByteArray> annotations(kPages, "<< /Type /Annot /Subtype /Link /Rect [0 0 10 10] /Border [" +
                                                  QByteArray("0 ").repeated(10'000) + "] >>");
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("index.pdf");
  QFile file(path);
  const QByteArray bytes = pdffix::packedPdf(plain, annotations);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  file.close();
  const CheckerRun found = checkerMemoryRun(QDir(folder.path()), "--find", path, QByteArray(1, '\0') + "Indexed");
  ASSERT_EQ(found.status, 0) << "exit status 6: out of memory";
  EXPECT_EQ(found.output.count("\nF "), kPages);
  EXPECT_TRUE(found.output.endsWith("P " + QByteArray::number(kPages) + '\n'));
}

// Files of a few hundred kilobytes or less whose objects parse to a hundred megabytes and more:
// read through the QPDF that measured them, they keep no more than when read in stretches (as
// the same file is with 33,000 more objects), where the object streams were refused at the
// 300 MB limit and the arrays took five times the memory.
TEST(CheckerMemory, AFileWhoseObjectsParseLargeKeepsNoMoreThanReadInStretches) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer keeps freed memory aside";
#endif
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString onePath = folder.filePath("one.pdf"), stretchedPath = folder.filePath("stretched.pdf");
  for (const bool streams : {true, false}) {
    SCOPED_TRACE(streams ? "300 object streams" : "a megabyte of arrays");
    for (const auto& [path, bytes] : {std::pair{onePath, pdffix::largelyParsedPdf(streams)},
                                      std::pair{stretchedPath, pdffix::largelyParsedPdf(streams, 33'000)}}) {
      QFile file(path);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }
    ASSERT_LT(QFileInfo(onePath).size(), 1024 * 1024);
    const CheckerRun one = checkerMemoryRun(QDir(folder.path()), "--text", onePath, QByteArray(1, '\0'));
    const CheckerRun stretched = checkerMemoryRun(QDir(folder.path()), "--text", stretchedPath, QByteArray(1, '\0'));
    ASSERT_EQ(one.status, 0) << "exit status 6: out of memory";
    ASSERT_EQ(stretched.status, 0);
    EXPECT_TRUE(one.output.contains("\nT 5\nHello\nP 1\n")) << one.output.constData();
    EXPECT_LT(one.peakKb, stretched.peakKb + 12 * 1024) << stretched.peakKb << " KB in stretches";
  }
}

// A form that draws itself twice makes the renderer ask for memory until the limit: the checker
// ends with its memory refusal, whichever frame the allocation failed in, where a bad_alloc thrown
// through the renderer's own frames ended it by abort, a crash the program could not name.
TEST(CheckerMemory, ARenderPastTheMemoryLimitEndsWithTheMemoryRefusal) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer builds set no memory limit";
#endif
  const QByteArray bytes = pdffix::rawPdf(
      {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
       "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] /Contents 4 0 R /Resources << /Font << /F1 5 0 R >> "
       "/XObject << /F0 6 0 R >> >> >>",
       pdffix::rawStream("", "/F0 Do"),
       "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>",
       pdffix::rawStream("/Type /XObject /Subtype /Form /BBox [0 0 300 200] /Resources << /Font << /F1 5 0 R >> "
                         "/XObject << /F0 6 0 R >> >>",
                         "q BT /F1 12 Tf 20 150 Td (Form) Tj ET /F0 Do /F0 Do Q")});
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString path = folder.filePath("itself.pdf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
  file.close();
  const CheckerRun render = checkerMemoryRun(QDir(folder.path()), "--render", path, QByteArray(1, '\0'));
  EXPECT_EQ(render.status, 6) << "exit status 6, out of memory; -1 for a signal";
  // It had said which page it was drawing, for the viewer to refuse that page in its place.
  EXPECT_TRUE(render.output.contains("\nD 0 ")) << render.output.constData();
}

// Page trees qpdf mends as it lists them are read as qpdf lists them: each row's pages by their
// text, in the order the program will number them.
TEST(CheckerMemory, PageTreesQpdfMendsReadAsItListsThem) {
  const QByteArray font = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
  auto page = [](const QByteArray& type, int contents) {
    return "<< " + type + " /Parent 2 0 R /MediaBox [0 0 300 200] /Contents " + QByteArray::number(contents) +
           " 0 R /Resources << /Font << /F1 3 0 R >> >> >>";
  };
  auto draw = [](const QByteArray& text) {
    return pdffix::rawStream("", "BT /F1 12 Tf 20 150 Td (" + text + ") Tj ET");
  };
  struct Case {
    const char* name;
    QList<QByteArray> objects;  // from object 4; the page tree (object 2) lists `kids`
    QByteArray kids;
    QList<QByteArray> texts;
  };
  const QList<Case> cases{
      {"one page listed twice", {page("/Type /Page", 5), draw("One")}, "4 0 R 4 0 R", {"One", "One"}},
      {"a page written into the tree",
       {page("/Type /Page", 5), draw("One"), draw("Two")},
       "4 0 R " + page("/Type /Page", 6),
       {"One", "Two"}},
      {"a page without its type",
       {page("", 5), draw("One"), page("/Type /Page", 7), draw("Two")},
       "4 0 R 6 0 R",
       {"One", "Two"}},
      {"pages under a node of their own",
       {"<< /Type /Pages /Parent 2 0 R /Kids [5 0 R] /Count 1 >>", page("/Type /Page", 6), draw("Two"),
        page("/Type /Page", 8), draw("One")},
       "7 0 R 4 0 R",
       {"One", "Two"}},
  };
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QList<QByteArray> objects =
        QList<QByteArray>{"<< /Type /Catalog /Pages 2 0 R >>",
                          "<< /Type /Pages /Kids [" + c.kids + "] /Count " + QByteArray::number(c.texts.size()) + " >>",
                          font} +
        c.objects;
    const QString path = folder.filePath("tree.pdf");
    QFile file(path);
    const QByteArray bytes = pdffix::rawPdf(objects);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    const CheckerRun text = checkerMemoryRun(QDir(folder.path()), "--text", path, QByteArray(1, '\0'));
    ASSERT_EQ(text.status, 0);
    QByteArray expected;
    for (const QByteArray& words : c.texts) expected += "T " + QByteArray::number(words.size()) + '\n' + words + '\n';
    EXPECT_EQ(text.output.mid(text.output.indexOf('\n') + 1),
              expected + "P " + QByteArray::number(c.texts.size()) + '\n');
  }
}

}  // namespace
