// Opens one PDF the way the program is about to, in a process of its own that the program can
// end: a hostile file (a page tree that lists itself, a million pages, a stream that unpacks
// to gigabytes) hangs or exhausts this process, never the program.
//   veltrane-pdf-check --render|--text|--edit|--find FILE
// Standard input holds the password, if any, then for --find a NUL and the text to find.
// --render draws and --text reads every page as the viewer and the extractor do; --edit opens
// the file as the editing readers do (every page, its annotations, the form) and writes it out;
// --find does both --edit and the search, page by page.
// Standard output hands back what was read, so that it is not read again: for --text one record
// "T <bytes>\n<UTF-8 text>\n" per page, for --find one line "F <page> <x> <y> <w> <h>..." per
// match (rectangles in the page's top-left points, one per line of the match), then
// "P <pages>\n".
// Exit status: 0 the file opens and every page reads, 2 no readable PDF, 3 wrong password,
// 4 bad arguments. Anything else (killed, out of memory) counts as a refusal.
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <QPdfSelection>
#include <QSize>

#include <qpdf/Pl_Discard.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstdio>
#include <exception>
#include <sys/resource.h>

#include "../src/match_lines.h"

namespace {

constexpr rlim_t kMemoryLimit = 300ull * 1024 * 1024;

void limitMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  // Heap and anonymous mappings; the program also watches the resident size, which covers
  // builds (AddressSanitizer) where this limit cannot be set.
  const rlimit limit{kMemoryLimit, kMemoryLimit};
  setrlimit(RLIMIT_DATA, &limit);
#endif
}

void put(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout); }

// What the editing readers touch: every page with its annotations, the form's fields, and every
// object and stream as a save writes them. 0, 2 or 3 as the exit status.
int openForEditing(const QString& path, const QByteArray& password) {
  try {
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    qpdf.processFile(QFile::encodeName(path).constData(), password.isEmpty() ? nullptr : password.constData());
    const std::vector<QPDFObjectHandle>& pages = qpdf.getAllPages();
    if (pages.empty()) return 2;
    for (QPDFObjectHandle page : pages) {
      QPDFObjectHandle annotations = page.getKey("/Annots");
      if (annotations.isArray())
        for (QPDFObjectHandle annotation : annotations.aitems()) annotation.getKey("/AP");
    }
    QPDFAcroFormDocumentHelper(qpdf).getFormFields();
    Pl_Discard discard;
    QPDFWriter writer(qpdf);
    writer.setOutputPipeline(&discard);
    writer.write();
    return 0;
  } catch (const QPDFExc& e) {
    return e.getErrorCode() == qpdf_e_password ? 3 : 2;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return 2;
  }
}

}  // namespace

int main(int argc, char** argv) {
  limitMemory();
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QStringList uses{"--render", "--text", "--edit", "--find"};
  if (arguments.size() != 3 || !uses.contains(arguments[1])) return 4;
  const QString use = arguments[1];
  QFile in;
  QByteArray input;
  if (in.open(stdin, QIODevice::ReadOnly)) input = in.readAll();
  const qsizetype nul = input.indexOf('\0');
  const QByteArray password = nul < 0 ? input : input.left(nul);
  const QString search = nul < 0 ? QString() : QString::fromUtf8(input.mid(nul + 1));

  if (use == QLatin1String("--edit") || use == QLatin1String("--find")) {
    if (const int status = openForEditing(arguments[2], password); status != 0) return status;
    if (use == QLatin1String("--edit")) return 0;
  }

  QPdfDocument document;
  document.setPassword(QString::fromUtf8(password));
  document.load(arguments[2]);
  if (document.status() != QPdfDocument::Status::Ready)
    return document.error() == QPdfDocument::Error::IncorrectPassword ? 3 : 2;
  // Every page once, as the viewer draws it or as the extractor reads it: a small picture
  // decodes its content and images as a large one does.
  if (use == QLatin1String("--find")) {
    QPdfSearchModel model;
    model.setDocument(&document);
    model.setSearchString(search);
    // Asking for a page's results searches that page now; the model's own pass runs later on
    // timers and would need the event loop. An empty text reads nothing and finds nothing.
    for (int page = 0; page < document.pageCount() && !search.isEmpty(); ++page) {
      for (const QPdfLink& link : model.resultsOnPage(page)) {
        QByteArray line = "F " + QByteArray::number(page);
        for (const QRectF& r : pdf::matchLines(link.rectangles()))
          for (const qreal v : {r.x(), r.y(), r.width(), r.height()}) line += ' ' + QByteArray::number(v, 'g', 9);
        put(line + '\n');
      }
    }
  } else {
    const bool render = use == QLatin1String("--render");
    for (int page = 0; page < document.pageCount(); ++page) {
      if (render) {
        document.render(page, QSize(24, 32));
        continue;
      }
      const QByteArray text = document.getAllText(page).text().toUtf8();
      put("T " + QByteArray::number(text.size()) + '\n' + text + '\n');
    }
  }
  put("P " + QByteArray::number(document.pageCount()) + '\n');
  std::fflush(stdout);
  return 0;
}
