// Opens one PDF the way the program is about to, in a process of its own that the program can
// end: a hostile file (a page tree that lists itself, a million pages, a stream that unpacks
// to gigabytes) hangs or exhausts this process, never the program.
//   veltrane-pdf-check --render|--text|--edit|--find FILE
// Standard input holds the password, if any, then for --find a NUL and the text to find.
// Every use first walks the file's structure with qpdf: the page tree, every object, every
// stream decoded (not kept). A file that asks for more work than any document the program
// shows (pages, objects, decoded bytes) is refused here, before a reader spends time on it;
// the rest is the work the program's time limit follows, handed back as
// "W <pages> <objects> <decoded bytes>\n" before the pages are read.
// --render draws and --text reads every page as the viewer and the extractor do; --edit touches
// what the editing readers do (every page, its annotations, the form); --find does --edit and
// the search through every page's text.
// Standard output hands back what was read, so that it is not read again: for --text one record
// "T <bytes>\n<UTF-8 text>\n" per page, for --find one line "F <page> <x> <y> <w> <h>..." per
// match (rectangles in the page's top-left points, one per line of the match), then
// "P <pages>\n".
// Exit status: 0 the file opens and every page reads, 2 no readable PDF, 3 wrong password,
// 4 bad arguments, 5 more work than the limits allow (a line "L pages|objects|stream|decoded"
// says which), 6 out of memory. Anything else (killed, crashed) counts as a failed check.
#include <QCoreApplication>
#include <QFile>
#include <QPdfDocument>
#include <QPdfLink>
#include <QPdfSearchModel>
#include <QPdfSelection>
#include <QSize>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>

#include <cstdio>
#include <exception>
#include <set>
#include <vector>
#include <sys/resource.h>

#include "../src/match_lines.h"

namespace {

constexpr rlim_t kMemoryLimit = 300ull * 1024 * 1024;
// Past any document the program shows: the limits a file's own structure may ask for.
constexpr int kMaxPages = 50'000;
constexpr size_t kMaxObjects = 2'000'000;
constexpr size_t kMaxStreamBytes = 256ull * 1024 * 1024;
// Decoded bytes grow with the pages: a writer as verbose as Qt's draws a page of 40 lines of text
// in 74 KB, so a long ordinary document passes; a bomb in one stream meets the stream's limit.
constexpr size_t kMaxDecodedBytes = 1024ull * 1024 * 1024;
constexpr size_t kMaxDecodedBytesPerPage = 128ull * 1024;

enum Status { passed = 0, unreadable = 2, locked = 3, badArguments = 4, overLimit = 5, outOfMemory = 6 };

void limitMemory() {
#if !defined(__SANITIZE_ADDRESS__)
  // Heap and anonymous mappings; the program also watches the resident size, which covers
  // builds (AddressSanitizer) where this limit cannot be set.
  const rlimit limit{kMemoryLimit, kMemoryLimit};
  setrlimit(RLIMIT_DATA, &limit);
#endif
}

void put(const QByteArray& bytes) { std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout); }

// Thrown past qpdf's own handlers (which turn a std::exception in a stream into a warning) when a
// limit is reached; `what` is the word of the "L" line.
struct PastLimit {
  const char* what;
};

// Counts a stream's decoded bytes and stops the decoding at the limits.
class DecodedCount : public Pipeline {
 public:
  DecodedCount(size_t& total, size_t limit) : Pipeline("decoded count", nullptr), total_(total), limit_(limit) {}
  void write(unsigned char const*, size_t length) override {
    stream_ += length;
    total_ += length;
    if (stream_ > kMaxStreamBytes) throw PastLimit{"stream"};
    if (total_ > limit_) throw PastLimit{"decoded"};
  }
  void finish() override {}

 private:
  size_t& total_;
  size_t limit_;
  size_t stream_ = 0;
};

// The page tree's leaves, counted as a reader walks it (a page listed twice counts twice). A tree
// that holds itself is no PDF; walking stops at the page limit, so a million references cost
// no more than the limit's worth.
int countPages(QPDF& qpdf) {
  struct Node {
    QPDFObjectHandle kids;
    int next = 0;
  };
  QPDFObjectHandle root = qpdf.getRoot().getKey("/Pages");
  if (!root.isDictionary()) throw std::runtime_error("no page tree");
  std::vector<Node> path{{root.getKey("/Kids")}};
  std::set<QPDFObjGen> onPath{root.getObjGen()};
  int pages = 0;
  long visits = 0;
  while (!path.empty()) {
    Node& node = path.back();
    if (!node.kids.isArray() || node.next >= node.kids.getArrayNItems()) {
      path.pop_back();
      continue;
    }
    QPDFObjectHandle kid = node.kids.getArrayItem(node.next++);
    // Empty branches repeated cost as much as pages.
    if (++visits > 4l * kMaxPages) throw PastLimit{"pages"};
    if (!kid.isDictionary()) continue;
    if (kid.getKey("/Type").isNameAndEquals("/Pages") || kid.getKey("/Kids").isArray()) {
      if (!onPath.insert(kid.getObjGen()).second || path.size() > 256) throw std::runtime_error("page tree loops");
      // Each branch leaves the path when its kids are done.
      path.push_back({kid.getKey("/Kids")});
      continue;
    }
    if (++pages > kMaxPages) throw PastLimit{"pages"};
  }
  return pages;
}

// The work the file asks for, refused past the limits: the page tree, every object resolved and
// every stream decoded as a save decodes it, into nothing.
void measureWork(QPDF& qpdf) {
  int pages = countPages(qpdf);
  if (pages == 0) throw std::runtime_error("no pages");
  if (qpdf.getObjectCount() > kMaxObjects) throw PastLimit{"objects"};
  size_t decoded = 0;
  const size_t limit = kMaxDecodedBytes + size_t(pages) * kMaxDecodedBytesPerPage;
  for (QPDFObjectHandle object : qpdf.getAllObjects()) {
    if (!object.isStream()) continue;
    DecodedCount count(decoded, limit);
    object.pipeStreamData(&count, nullptr, 0, qpdf_dl_generalized, true);
  }
  put("W " + QByteArray::number(pages) + ' ' + QByteArray::number(qulonglong(qpdf.getObjectCount())) + ' ' +
      QByteArray::number(qulonglong(decoded)) + '\n');
  std::fflush(stdout);
}

// What the editing readers touch beside: every page's annotations and the form's fields.
void touchForEditing(QPDF& qpdf) {
  for (QPDFObjectHandle page : qpdf.getAllPages()) {
    QPDFObjectHandle annotations = page.getKey("/Annots");
    if (annotations.isArray())
      for (QPDFObjectHandle annotation : annotations.aitems()) annotation.getKey("/AP");
  }
  QPDFAcroFormDocumentHelper(qpdf).getFormFields();
}

// The structure pass of every use, and the editing readers' part for --edit and --find.
Status openWithQpdf(const QString& path, const QByteArray& password, bool forEditing) {
  try {
    QPDF qpdf;
    qpdf.setSuppressWarnings(true);
    qpdf.processFile(QFile::encodeName(path).constData(), password.isEmpty() ? nullptr : password.constData());
    measureWork(qpdf);
    if (forEditing) touchForEditing(qpdf);
    return passed;
  } catch (const PastLimit& limit) {
    put(QByteArray("L ") + limit.what + '\n');
    std::fflush(stdout);
    return overLimit;
  } catch (const QPDFExc& e) {
    return e.getErrorCode() == qpdf_e_password ? locked : unreadable;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return unreadable;
  }
}

// Every match of `search` on every page, as the find sample highlights them. The search lays
// each page's text out once and measures every match on it from that one layout.
void findMatches(QPdfDocument& document, const QString& search) {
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
}

int check(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QStringList uses{"--render", "--text", "--edit", "--find"};
  if (arguments.size() != 3 || !uses.contains(arguments[1])) return badArguments;
  const QString use = arguments[1];
  QFile in;
  QByteArray input;
  if (in.open(stdin, QIODevice::ReadOnly)) input = in.readAll();
  const qsizetype nul = input.indexOf('\0');
  const QByteArray password = nul < 0 ? input : input.left(nul);
  const QString search = nul < 0 ? QString() : QString::fromUtf8(input.mid(nul + 1));

  const bool forEditing = use == QLatin1String("--edit") || use == QLatin1String("--find");
  if (const Status status = openWithQpdf(arguments[2], password, forEditing); status != passed) return status;
  if (use == QLatin1String("--edit")) return passed;

  QPdfDocument document;
  document.setPassword(QString::fromUtf8(password));
  document.load(arguments[2]);
  if (document.status() != QPdfDocument::Status::Ready)
    return document.error() == QPdfDocument::Error::IncorrectPassword ? locked : unreadable;
  // Every page once, as the viewer draws it or as the extractor reads it: a small picture
  // decodes its content and images as a large one does.
  if (use == QLatin1String("--find")) {
    findMatches(document, search);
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
  return passed;
}

}  // namespace

int main(int argc, char** argv) {
  limitMemory();
  try {
    return check(argc, argv);
  } catch (const std::bad_alloc&) {
    return outOfMemory;
  }
}
