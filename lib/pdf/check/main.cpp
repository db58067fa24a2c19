// Opens one PDF the way the program is about to, in a process of its own that the program can
// end: a hostile file (a page tree that lists itself, a million pages, a stream that unpacks
// to gigabytes) hangs or exhausts this process, never the program.
//   veltrane-pdf-check --render|--text|--edit|--find FILE
// Standard input holds the password, if any, then for --find a NUL and the text to find.
// Every use first walks the file's structure with qpdf (--render as it draws its first pages):
// the page tree, every object, every stream decoded (not kept). A file that asks for more work
// than any document the program shows (pages, objects, decoded bytes) is refused here, before a
// reader spends time on it; the rest is the work the program's time limit follows, handed back as
// "W <pages> <objects> <decoded bytes>\n" before the pages are read.
// --render draws every page as the viewer does and --text reads every page's text as the
// extractor does (lines in reading order); --edit touches what the editing readers do (every
// page, its annotations, the form); --find does --edit and the search through every page's text.
// Standard output hands back what was read, so that it is not read again: for --text one record
// "T <bytes>\n<UTF-8 text>\n" per page, for --find one line "F <page> <x> <y> <w> <h>..." per
// match (rectangles in the page's top-left points, one per line of the match), then
// "P <pages>\n". Before either, a page read in part (a form that would not decode, a limit
// reached) has a line "C <page> <why, UTF-8>\n".
// --render says as it goes what it has drawn, so that the viewer shows a page as soon as it is
// checked: "O <pages>\n" once the renderer has opened the file, then "D <page>\n" before and
// "R <page>\n" after it draws each page. Its structure pass goes on while the first pages are
// drawn: the first page, and any the viewer asks for, are drawn once what each needs is decoded
// within the same limits, with "D <page> <bytes decoded so far>\n", and "W" follows when the pass
// is done. It draws the rest in order, and takes the page the viewer is at next: after the
// password and its NUL, standard input stays open for lines "G <page>\n", read between pages.
// Exit status: 0 the file opens and every page reads (some perhaps in part, as "C" says), 2 no
// readable PDF, 3 wrong password, 4 bad arguments, 5 more work than the limits allow (a line
// "L pages|objects|stream|decoded" says which), 6 out of memory, 7 the renderer's module is missing.
// Anything else (killed, crashed) counts as a failed check.
#include <QByteArrayView>
#include <QCoreApplication>
#include <QFile>

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFAcroFormDocumentHelper.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageObjectHelper.hh>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>
#include <malloc.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include "../src/page_text_reader.h"
#include "../src/text_search.h"
#include "page_renderer.h"

namespace {

constexpr rlim_t kMemoryLimit = 300ull * 1024 * 1024;
constexpr int kOwnMappingBytes = 1024 * 1024;
constexpr int kKeptFreeBytes = 8 * 1024 * 1024;
// Past any document the program shows: the limits a file's own structure may ask for.
constexpr int kMaxPages = 50'000;
constexpr size_t kMaxObjects = 2'000'000;
constexpr size_t kMaxStreamBytes = 256ull * 1024 * 1024;
// Decoded bytes grow with the pages: a writer as verbose as Qt's draws a page of 40 lines of text
// in 74 KB, so a long ordinary document passes; a bomb in one stream meets the stream's limit.
constexpr size_t kMaxDecodedBytes = 1024ull * 1024 * 1024;
constexpr size_t kMaxDecodedBytesPerPage = 128ull * 1024;
// Objects measured through one QPDF once it lets go of them, at least.
constexpr size_t kLeastObjectStretch = 32'768;
// The counting of the pages keeps the pages for the reading while the resident size has grown by
// no more than this: a file's size says little of it, as a few kilobytes of object streams parse
// to hundreds of megabytes.
constexpr long kMostKeptKb = 8 * 1024;
// A file is measured and read through one QPDF, parsed once, while the heap holds no more than
// a quarter more than once its pages were counted and kMostKeptKb beside (and kLeastWholeBytes in
// any case), and never more than kMostWholeBytes: counting the pages of a file whose pages are in
// object streams parses most of it, and the rest comes to a fraction more. Past it the measuring
// lets go of each object once measured but for those reading the pages reaches, and keeps the
// QPDF for the reading if they come to no more than kMostWholeBytes: most of a long manual is its
// links and destinations. Else it lets go of every object, and the reading goes in stretches, each
// holding no more than kStretchBytes beside what the process held as the reading began (the
// measuring's peak, mostly free again).
constexpr size_t kMostWholeBytes = 200u << 20;
constexpr size_t kStretchBytes = 12u << 20;
// A file whose pages count small but parse to a few MB (a few pages, each with a thousand colours
// of its own) is read whole: in stretches, each of which may hold kStretchBytes beside what the
// measuring left, it took as much memory and was parsed twice.
constexpr size_t kLeastWholeBytes = 16u << 20;
// Leaves of the page tree counted through one QPDF.
constexpr size_t kLeafStretch = 4096;

enum Status {
  passed = 0,
  unreadable = 2,
  locked = 3,
  badArguments = 4,
  overLimit = 5,
  outOfMemory = 6,
  noRenderer = 7
};

void limitMemory() {
  // Past the limit the check is refused as such wherever an allocation fails: a bad_alloc thrown
  // through the renderer's frames, built without exceptions, would end the process by abort, and
  // qpdf turns some into warnings and reads on.
  std::set_new_handler([] { std::_Exit(outOfMemory); });
  // Large blocks (a form's decoded drawing) go back to the system when freed, rather than raising
  // the threshold for the pages after and staying on the heap in pieces; small ones freed at the
  // top of the heap are kept for the next page, which needs as many again.
  mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
  mallopt(M_TRIM_THRESHOLD, kKeptFreeBytes);
  // No fast bins: the objects each stretch lets go of filled them, and every stream's decoding
  // buffer then swept them all back together (a tenth of a long check).
  mallopt(M_MXFAST, 0);
#if !defined(__SANITIZE_ADDRESS__)
  // Heap and anonymous mappings; the program also watches the resident size, which covers
  // builds (AddressSanitizer) where this limit cannot be set.
  const rlimit limit{kMemoryLimit, kMemoryLimit};
  setrlimit(RLIMIT_DATA, &limit);
#endif
}

void put(QByteArrayView bytes) { std::fwrite(bytes.data(), 1, size_t(bytes.size()), stdout); }

// `v` added to `out` as QByteArray::number(v, 'g', 9) writes it. That makes a QString of each number, which was
// most of what writing a common word's matches cost; a page's coordinates (from a thousandth to a hundred million,
// written without an exponent) are written here from their nine digits as a whole number, and the rest by Qt.
void appendNumber(std::string& out, double v) {
  if (v == 0) {
    out += '0';
    return;
  }
  static constexpr std::array<double, 12> kTens{1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
  if (const double magnitude = std::abs(v); magnitude >= 1e-3 && magnitude < 1e8) {
    // Scaled by an exact power of ten to nine digits before the point; the log may be one off at a power of ten.
    int shift = std::clamp(8 - int(std::floor(std::log10(magnitude))), 1, 11);
    double scaled = magnitude * kTens[size_t(shift)];
    if (scaled >= 1e9 && shift > 1) scaled = magnitude * kTens[size_t(--shift)];
    else if (scaled < 1e8 && shift < 11) scaled = magnitude * kTens[size_t(++shift)];
    const double whole = std::floor(scaled);
    // The scaling rounds by less than a ten-millionth: a fraction that near a half is left to Qt to round.
    if (scaled >= 1e8 && scaled < 1e9 && std::abs(scaled - whole - 0.5) > 1e-6) {
      auto digits = quint64(whole) + (scaled - whole > 0.5 ? 1 : 0);
      int exponent = 8 - shift;
      if (digits == 1'000'000'000) {
        digits /= 10;
        ++exponent;
      }
      char d[9];
      for (int k = 8; k >= 0; --k, digits /= 10) d[k] = char('0' + digits % 10);
      int last = 8;  // the last digit that is not a trailing zero
      while (last > 0 && d[last] == '0') --last;
      if (v < 0) out += '-';
      if (exponent >= 0) {
        out.append(d, size_t(exponent + 1));
        if (last > exponent) out.append(1, '.').append(d + exponent + 1, size_t(last - exponent));
      } else {
        out.append("0.").append(size_t(-exponent - 1), '0').append(d, size_t(last + 1));
      }
      return;
    }
  }
  const QByteArray qt = QByteArray::number(v, 'g', 9);
  out.append(qt.constData(), size_t(qt.size()));
}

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

// The pages in the order qpdf lists them, by their objects; none when qpdf would mend the page
// tree as it lists it (a page listed twice, a page that is no object of its own, a part whose type
// is missing or wrong): those pages do not stand in the file as qpdf lists them.
using PageIds = std::optional<std::vector<QPDFObjGen>>;

struct PageTree {
  int pages = 0;
  PageIds ids;
};

// Opens the file's bytes, which must outlive `qpdf`: it parses them in place.
void openQpdf(QPDF& qpdf, const QByteArray& bytes, const QString& path, const QByteArray& password) {
  qpdf.setSuppressWarnings(true);
  qpdf.processMemoryFile(QFile::encodeName(path).constData(), bytes.constData(), size_t(bytes.size()),
                         password.isEmpty() ? nullptr : password.constData());
}

// The resident size now: the process's own, where its peak may start from the program that
// started it. (Cheaper than the heap's own count, which walks every free block.)
long residentKb() {
  long pages = 0, resident = 0;
  if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
  }
  return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// The heap's size in use now. (It walks the heap's free blocks.)
size_t heapInUse() { return mallinfo2().uordblks; }

// Whether the heap in use has grown past a ceiling. A QPDF is kept until then rather than for a
// fixed count of objects or pages, which had each stretch parse again what the ones before it had
// parsed.
class HeapCeiling {
 public:
  explicit HeapCeiling(size_t ceiling = 0) : ceiling_(ceiling) {}
  // Looked at every 2 ms (or `now`), what 2 ms parse coming to a few MB; less often where looking
  // takes long (a heap of many free blocks), so that it costs no more than a twentieth of the time.
  // What looking took is its processor time: on a busy machine its wall time put the next look off
  // while tens of MB more were parsed.
  bool reached(bool now = false) {
    const auto time = std::chrono::steady_clock::now();
    if (!now && time - looked_ < std::max<std::chrono::steady_clock::duration>(std::chrono::milliseconds(2), wait_))
      return false;
    const std::clock_t before = std::clock();
    const bool past = heapInUse() > ceiling_;
    const std::clock_t took = std::clock() - before;
    looked_ = std::chrono::steady_clock::now();
    wait_ = 20 * std::chrono::microseconds(std::int64_t(took) * 1'000'000 / CLOCKS_PER_SEC);
    return past;
  }

 private:
  size_t ceiling_;
  std::chrono::steady_clock::time_point looked_;
  std::chrono::steady_clock::duration wait_{};
};

// The file through qpdf, which keeps every object it resolves for the life of the QPDF: a long
// pass goes in stretches, each through a QPDF opened afresh, and what one stretch resolved goes
// with it.
class FileQpdf {
 public:
  // Each argument outlives this.
  FileQpdf(const QByteArray& bytes, const QString& path, const QByteArray& password)
      : bytes_(bytes), path_(path), password_(password) {}

  QPDF& get() { return opened_ ? *opened_ : reopen(); }
  // A QPDF of its own for the next stretch; what the one before resolved goes.
  QPDF& reopen() {
    whole_ = false;
    spent_ = false;
    // What a second QPDF parses is let go of by stretches.
    keepable_ = !opened_;
    opened_.reset();
    openedKb_ = residentKb();
    opened_ = std::make_unique<QPDF>();
    openQpdf(*opened_, bytes_, path_, password_);
    return *opened_;
  }

  // How many of `count` things to take in one stretch: at least `least`, so that a short pass is
  // one stretch, and at most `count` in sixteen, so that a file whose cross-reference takes long
  // to read is read a bounded number of times more.
  static size_t stretchOf(size_t count, size_t least) { return std::max<size_t>(least, (count + 15) / 16); }

  // Keeps the open QPDF, which holds every object of the file, for the reading that follows: a
  // file measured through one QPDF is not parsed twice. Not one that has let go of any object
  // but those the reading does not reach.
  void keepWhole() { whole_ = opened_ && !spent_; }
  bool spent() const { return spent_; }
  // Lets go of what the open QPDF parsed for `id`.
  void letGo(QPDFObjGen id) {
    letGoUnread(id);
    spent_ = true;
  }
  // Lets go of what the open QPDF parsed for `id`, which reading the pages does not reach: the
  // QPDF may still be kept for the reading.
  void letGoUnread(QPDFObjGen id) { opened_->replaceObject(id, QPDFObjectHandle::newNull()); }
  // Whether the pages the first QPDF has counted may still be kept: while the resident size has grown by
  // no more than kMostKeptKb since it opened. It is looked at every 2 ms (or `now`), as looking
  // costs as much as parsing a few small objects: what 2 ms parse comes to a few MB.
  bool mayKeep(bool now = false) {
    const auto time = std::chrono::steady_clock::now();
    if (keepable_ && opened_ && (now || time - looked_ >= std::chrono::milliseconds(2))) {
      looked_ = time;
      keepable_ = residentKb() - openedKb_ <= kMostKeptKb;
    }
    keepable_ = keepable_ && opened_;
    return keepable_;
  }
  // The QPDF to read the next stretch of pages through: the kept one, else one opened afresh.
  QPDF& forStretch() { return whole_ ? *opened_ : reopen(); }
  bool isWhole() const { return whole_; }

 private:
  const QByteArray& bytes_;
  const QString& path_;
  const QByteArray& password_;

  std::unique_ptr<QPDF> opened_;
  bool whole_ = false;
  bool spent_ = false;  // whether the open QPDF has let go of an object
  bool keepable_ = false;
  long openedKb_ = 0;
  std::chrono::steady_clock::time_point looked_;
};

// The objects `qpdf`'s cross-reference finds in object streams, in order.
std::vector<QPDFObjGen> objectStreamed(QPDF& qpdf) {
  std::vector<QPDFObjGen> streamed;
  for (const auto& [id, entry] : qpdf.getXRefTable())
    if (entry.getType() == 2) streamed.push_back(id);
  return streamed;
}

// The page tree's leaves, counted as a reader walks it (a page listed twice counts twice). A tree
// that holds itself is no PDF; walking stops at the page limit, so a million references cost
// no more than the limit's worth. Each leaf of a file not kept whole is let go once
// counted, as measureWork lets go of everything, and a long tree is walked in stretches of leaves.
PageTree countPages(FileQpdf& file) {
  struct Node {
    QPDFObjectHandle kids;
    int next = 0;
    bool mediaBox = false;  // whether the node or one above it gives one for its pages
  };
  QPDF* qpdf = &file.get();
  QPDFObjectHandle root = qpdf->getRoot().getKey("/Pages");
  if (!root.isDictionary()) throw std::runtime_error("no page tree");
  std::vector<Node> path{{root.getKey("/Kids"), 0, root.getKey("/MediaBox").isRectangle()}};
  std::set<QPDFObjGen> onPath{root.getObjGen()};
  std::set<QPDFObjGen> leaves;
  PageTree tree;
  bool plain = root.getKey("/Type").isNameAndEquals("/Pages");
  std::vector<QPDFObjGen> ids;
  std::optional<std::vector<QPDFObjGen>> streamed;  // looked up once a page is let go of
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
    if (kid.isIndirect() && leaves.contains(kid.getObjGen())) {
      if (++tree.pages > kMaxPages) throw PastLimit{"pages"};
      plain = false;
      continue;
    }
    if (!kid.isDictionary()) {
      plain = false;
      continue;
    }
    const bool pagesType = kid.getKey("/Type").isNameAndEquals("/Pages");
    if (pagesType || kid.getKey("/Kids").isArray()) {
      if (!onPath.insert(kid.getObjGen()).second || path.size() > 256) throw std::runtime_error("page tree loops");
      plain = plain && pagesType && kid.hasKey("/Kids");
      // Each branch leaves the path when its kids are done.
      path.push_back({kid.getKey("/Kids"), 0, node.mediaBox || kid.getKey("/MediaBox").isRectangle()});
      continue;
    }
    if (++tree.pages > kMaxPages) throw PastLimit{"pages"};
    plain = plain && kid.isIndirect() && !kid.hasKey("/Kids") && kid.getKey("/Type").isNameAndEquals("/Page") &&
            (node.mediaBox || kid.getKey("/MediaBox").isRectangle());
    if (!kid.isIndirect()) continue;
    ids.push_back(kid.getObjGen());
    leaves.insert(kid.getObjGen());
    // A file that may be kept whole keeps its pages for the reading; so does one whose pages
    // parse from object streams, whose other objects stay parsed with them all the same.
    if (!file.mayKeep()) {
      if (!streamed) streamed = objectStreamed(*qpdf);
      if (!std::binary_search(streamed->begin(), streamed->end(), kid.getObjGen())) file.letGo(kid.getObjGen());
    }
    if (leaves.size() % kLeafStretch != 0) continue;
    // The path again through a fresh QPDF: each node's kids from the kid its parent is at.
    qpdf = &file.reopen();
    streamed.reset();
    QPDFObjectHandle kids = qpdf->getRoot().getKey("/Pages").getKey("/Kids");
    for (Node& on : path) {
      on.kids = kids;
      if (&on != &path.back()) kids = kids.getArrayItem(on.next - 1).getKey("/Kids");
    }
  }
  if (plain) tree.ids = std::move(ids);
  return tree;
}

// Walks the objects `todo` leads to, each indirect one once (`seen` holds those walked), but for
// the values of `skipped` keys: `enter(object, fields)` is given each dictionary or stream with its
// fields (a stream's dictionary) and says whether to go on into them. It stops early once
// `stop()`, and says whether it walked them all.
template <class Enter, class Stop>
bool walkObjects(std::vector<QPDFObjectHandle> todo, std::set<QPDFObjGen>& seen, std::string_view skipped, Enter enter,
                 Stop stop) {
  // An explicit stack: the file decides how deep its objects go.
  while (!todo.empty()) {
    if (stop()) return false;
    QPDFObjectHandle object = std::move(todo.back());
    todo.pop_back();
    if (object.isIndirect() && !seen.insert(object.getObjGen()).second) continue;
    if (object.isArray()) {
      for (const QPDFObjectHandle& item : object.aitems()) todo.push_back(item);
      continue;
    }
    QPDFObjectHandle fields = object.isStream() ? object.getDict() : object;
    if (!fields.isDictionary() || !enter(object, fields)) continue;
    for (const auto& [key, value] : fields.ditems())
      if (key != skipped) todo.push_back(value);
  }
  return true;
}

// The objects reading the pages' text may reach: everything the pages lead to but their
// annotations (the pages' tree above them included, for what a page inherits), and the form's
// fields, which the editing readers' part touches through the same QPDF. None once the heap in
// use reaches `ceiling` as they are parsed: they would not be kept.
std::optional<std::set<QPDFObjGen>> readingObjects(QPDF& qpdf, const std::vector<QPDFObjGen>& pages,
                                                   HeapCeiling& ceiling) {
  std::set<QPDFObjGen> reached;
  std::vector<QPDFObjectHandle> todo{qpdf.getRoot().getKey("/AcroForm")};
  for (const QPDFObjGen& id : pages) todo.push_back(qpdf.getObject(id));
  if (!walkObjects(
          std::move(todo), reached, "/Annots", [](const QPDFObjectHandle&, const QPDFObjectHandle&) { return true; },
          [&] { return ceiling.reached(); }))
    return std::nullopt;
  return reached;
}

// The work the file asks for, refused past the limits: the page tree, every object resolved and
// every stream decoded as a save decodes it, into nothing. A file is kept whole for the reading
// while it fits under the heap's ceiling; past it, what the reading does not reach is let go of
// once measured, and past kMostWholeBytes everything, in stretches: `file`'s QPDF is then spent,
// and what reads the file next opens it afresh.
// Gives back the pages' objects, where they can be read so.
PageIds measureWork(FileQpdf& file) {
  PageTree tree = countPages(file);
  QPDF* qpdf = &file.get();
  const int pages = tree.pages;
  if (pages == 0) throw std::runtime_error("no pages");
  // The document's own top objects are kept: qpdf looks some of them up again (the encryption's,
  // for one).
  std::set<QPDFObjGen> kept;
  for (const auto& [key, value] : qpdf->getTrailer().ditems())
    if (value.isIndirect()) kept.insert(value.getObjGen());
  size_t decoded = 0;
  const size_t limit = kMaxDecodedBytes + size_t(pages) * kMaxDecodedBytesPerPage;
  // The objects the cross-reference lists, counted before any is read; again after, for those of
  // a cross-reference qpdf rebuilt on the way.
  std::vector<QPDFObjGen> measured;
  // The file goes on whole through the QPDF that counted its pages while the heap stays under the
  // ceiling: where its pages are in object streams, counting them parsed most of the file already.
  const size_t counted = heapInUse();
  const size_t most =
      std::min(std::max(counted + counted / 4 + size_t(kMostKeptKb) * 1024, kLeastWholeBytes), kMostWholeBytes);
  HeapCeiling ceiling(most);
  // Past the ceiling, a file whose pages are known by their objects keeps what reading them
  // reaches and lets go of the rest as it is measured, while the heap grows by no more than
  // kMostKeptKb, nor a sixteenth of what counting held (a file whose pages parse small is more
  // likely read in stretches, whose ceiling starts from the peak so far); past that, or with its
  // pages unknown, it lets go of everything. It is kept for the reading if what stays is under
  // the ceiling.
  enum { whole, forReading, spent } keeping = file.spent() ? spent : whole;
  std::set<QPDFObjGen> reading;
  HeapCeiling readingCeiling;
  // Lets go of a measured object but for those that stay: numbers, as a stream read later may take
  // its length from one, and object streams, for the objects in them yet to be read.
  const auto letGo = [&](const QPDFObjGen& id, QPDFObjectHandle object) {
    if (object.isInteger() || kept.contains(id) ||
        (object.isStream() && object.getDict().getKey("/Type").isNameAndEquals("/ObjStm")))
      return;
    if (keeping == spent) file.letGo(id);
    else if (!reading.contains(id)) file.letGoUnread(id);
  };
  for (;;) {
    std::vector<QPDFObjGen> objects;
    {
      const std::map<QPDFObjGen, QPDFXRefEntry> table = qpdf->getXRefTable();
      if (table.size() > kMaxObjects) throw PastLimit{"objects"};
      for (const auto& entry : table)
        if (!std::binary_search(measured.begin(), measured.end(), entry.first)) objects.push_back(entry.first);
    }
    if (objects.empty()) break;
    const size_t stretch = FileQpdf::stretchOf(objects.size(), kLeastObjectStretch);
    for (size_t i = 0; i < objects.size(); ++i) {
      // A file of more than one stretch goes on through the QPDF that counted its pages, whose
      // objects are let go of as they are measured (reparsing them cost a third of the pass), and
      // afresh at the end of a stretch once the heap in use has reached its ceiling.
      if (i % stretch == 0 && objects.size() > stretch &&
          (i > 0 ? keeping == spent && ceiling.reached(true) : !measured.empty())) {
        keeping = spent;
        qpdf = &file.reopen();
      }
      // Past the ceiling, what has been measured goes and the rest is measured as in a long file;
      // what counting the pages parsed and is yet to be measured stays, rather than parsed again.
      const bool past = (keeping == whole && ceiling.reached()) || (keeping == forReading && readingCeiling.reached());
      if (past) {
        std::optional<std::set<QPDFObjGen>> reached;
        if (keeping == whole && tree.ids) {
          readingCeiling = HeapCeiling(heapInUse() + std::min(size_t(kMostKeptKb) * 1024, counted / 16));
          reached = readingObjects(*qpdf, *tree.ids, readingCeiling);
        }
        keeping = reached ? forReading : spent;
        if (reached) reading = std::move(*reached);
        for (size_t done = 0; done < i; ++done) letGo(objects[done], qpdf->getObject(objects[done]));
      }
      const QPDFObjGen& id = objects[i];
      QPDFObjectHandle object = qpdf->getObject(id);
      if (object.isStream()) {
        DecodedCount count(decoded, limit);
        object.pipeStreamData(&count, nullptr, 0, qpdf_dl_generalized, true);
      }
      if (keeping != whole) letGo(id, object);
    }
    const size_t before = measured.size();
    measured.insert(measured.end(), objects.begin(), objects.end());
    std::inplace_merge(measured.begin(), measured.begin() + std::ptrdiff_t(before), measured.end());
    if (!qpdf->anyWarnings()) break;
  }
  if ((keeping == whole && !ceiling.reached(true)) || (keeping == forReading && heapInUse() <= most)) file.keepWhole();
  const qulonglong highest = measured.empty() ? 0 : qulonglong(measured.back().getObj());
  put("W " + QByteArray::number(pages) + ' ' + QByteArray::number(highest) + ' ' +
      QByteArray::number(qulonglong(decoded)) + '\n');
  std::fflush(stdout);
  return std::move(tree.ids);
}

// The pages in the order qpdf lists them, for reading one after another: in stretches, found by
// their objects; without those, through the QPDF the file was opened with, as qpdf lists them. A
// stretch ends at the heap's ceiling, set as the first began: the pages of a long plain document
// share one QPDF, and pages that parse large (an index of thousands of links) go in short ones.
class PageStretches {
 public:
  // Each argument outlives this; `opened` is only read when `ids` are none.
  PageStretches(QPDF* opened, const PageIds& ids, FileQpdf& file) : opened_(opened), ids_(ids), file_(file) {
    count_ = ids_ ? ids_->size() : opened_->getAllPages().size();
  }

  size_t count() const { return count_; }

  // The page at `index`, good until the next call.
  QPDFPageObjectHelper at(size_t index) {
    if (!ids_) return QPDFPageObjectHelper(opened_->getAllPages().at(index));
    if (!stretchQpdf_) ceiling_ = HeapCeiling(size_t(residentKb()) * 1024 + kStretchBytes);
    if (!stretchQpdf_ || (++read_ > kLeastStretch && !file_.isWhole() && ceiling_.reached())) {
      stretchQpdf_ = &file_.forStretch();
      read_ = 0;
    }
    return QPDFPageObjectHelper(stretchQpdf_->getObject(ids_->at(index)));
  }

 private:
  // Pages a stretch reads at least, so that one that holds more than the ceiling by itself (a
  // font of its own too large to go with it) does not reopen the file at every page.
  static constexpr size_t kLeastStretch = 8;

  QPDF* opened_;
  const PageIds& ids_;
  FileQpdf& file_;
  size_t count_ = 0;
  QPDF* stretchQpdf_ = nullptr;
  HeapCeiling ceiling_;
  size_t read_ = 0;  // pages read through the stretch's QPDF
};

// What the editing readers touch on a page beside its text: its annotations' appearances. Those
// the measuring let go of are nulls now: asked for a key, each would add a warning to qpdf's list.
void touchAnnotations(QPDFPageObjectHelper page) {
  QPDFObjectHandle annotations = page.getObjectHandle().getKey("/Annots");
  if (annotations.isArray())
    for (QPDFObjectHandle annotation : annotations.aitems())
      if (annotation.isDictionary()) annotation.getKey("/AP");
}

// What the editing readers touch beside the text: the form's fields, and every page's annotations
// unless `pagesLater` (--find touches each page as it reads it, rather than in a pass of its own).
void touchForEditing(QPDF& qpdf, const PageIds& ids, FileQpdf& file, bool pagesLater) {
  if (!pagesLater) {
    PageStretches pages(&qpdf, ids, file);
    for (size_t page = 0; page < pages.count(); ++page) touchAnnotations(pages.at(page));
  }
  QPDFAcroFormDocumentHelper(qpdf).getFormFields();
}

// The status of the exception being handled, from a catch block: a limit's "L" line, a wrong
// password or no readable PDF. Running out of memory goes on up, to a status of its own.
Status failedCheck() {
  try {
    throw;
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

// The structure pass of every use, and the editing readers' part for --edit and --find; `qpdf` is
// then open for the reading where the pages are not known by their objects, and for the editing
// readers' part where `file` was not kept whole (opening reads the cross-reference again). `ids`
// (if given) hold the pages' objects where they can be read so, through `file`, which the
// measuring used. `bytes` hold the file, and must outlive `qpdf`.
Status openWithQpdf(QPDF& qpdf, FileQpdf& file, const QByteArray& bytes, const QString& path,
                    const QByteArray& password, bool forEditing, bool pagesLater, PageIds* ids = nullptr) {
  try {
    PageIds pages = measureWork(file);
    // A file kept for the reading is touched through the QPDF that measured it, which holds its
    // form: opening it again read the cross-reference again.
    const bool kept = pages && file.isWhole();
    if (!pages || (forEditing && !kept)) openQpdf(qpdf, bytes, path, password);
    if (forEditing) touchForEditing(kept ? file.forStretch() : qpdf, pages, file, pagesLater);
    if (ids) *ids = std::move(pages);
    return passed;
  } catch (...) {
    return failedCheck();
  }
}

// Every page's text read once, page by page as it is read: for --text the text of each, for
// --find the matches of `search` on each (an empty search finds nothing), after touching its
// annotations as --edit does. The extractor and the
// find sample read the same lines through the same reader. `opened` is let go of at once when the
// pages are read by their objects.
Status readText(std::unique_ptr<QPDF>& opened, const PageIds& ids, FileQpdf& file, const QString* search) {
  try {
    if (ids) opened.reset();
    PageStretches pages(opened.get(), ids, file);
    const pdf::TextSearch find(search ? *search : QString());
    pdf::PageTextReader reader;
    std::string line;  // a match's "F" line, its memory kept for the next
    for (size_t page = 0; page < pages.count(); ++page) {
      const QPDFPageObjectHelper at = pages.at(page);
      if (search) touchAnnotations(at);
      if (search && find.isEmpty()) continue;
      const pdf::LogicalLine text =
          search ? reader.read(at, [&](const QString& drawn) { return find.mayOccurIn(drawn); }) : reader.read(at);
      if (!reader.readInPart().isEmpty())
        put("C " + QByteArray::number(qulonglong(page)) + ' ' + reader.readInPart().toUtf8() + '\n');
      if (!search) {
        const QByteArray utf8 = text.text.toUtf8();
        put("T " + QByteArray::number(utf8.size()) + '\n' + utf8 + '\n');
        continue;
      }
      for (const std::pair<qsizetype, qsizetype>& span : find.spans(text.text)) {
        line.assign("F ").append(std::to_string(page));
        for (const QRectF& r : pdf::TextSearch::rectangles(text.text, text.boxes, span))
          for (const qreal v : {r.x(), r.y(), r.width(), r.height()}) appendNumber(line.append(1, ' '), v);
        put(line.append(1, '\n'));
      }
    }
    put("P " + QByteArray::number(qulonglong(pages.count())) + '\n');
    std::fflush(stdout);
    return passed;
  } catch (const QPDFExc& e) {
    return e.getErrorCode() == qpdf_e_password ? locked : unreadable;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const std::exception&) {
    return unreadable;
  }
}

// The whole file in a buffer of its size: readAll grows its buffer by doubling, and the memory
// limit counts all of it.
QByteArray wholeFile(QFile& file) {
  if (file.isSequential()) return file.readAll();
  QByteArray bytes(file.size(), Qt::Uninitialized);
  const qint64 read = file.read(bytes.data(), bytes.size());
  bytes.truncate(std::max<qint64>(read, 0));
  return bytes;
}

// The file's bytes mapped where it can be, else read whole: reading copied each byte once more (a
// twentieth of a short document's check), and a mapping counts against no limit of the process's
// data. `file` stays open while the bytes are used. A file cut short as it is read ends the check
// as no readable PDF.
QByteArray mappedFile(QFile& file) {
  if (file.isSequential() || file.size() <= 0) return wholeFile(file);
  const uchar* mapped = file.map(0, file.size());
  if (!mapped) return wholeFile(file);
  std::signal(SIGBUS, [](int) { std::_Exit(unreadable); });
  return QByteArray::fromRawData(reinterpret_cast<const char*>(mapped), file.size());
}

// Standard input up to its first NUL (or its end): the password.
QByteArray readPassword() {
  QByteArray password;
  char c = 0;
  while (::read(STDIN_FILENO, &c, 1) == 1 && c != '\0') password += c;
  return password;
}

QByteArray readToEnd() {
  QByteArray rest;
  char buffer[4096];
  for (ssize_t n; (n = ::read(STDIN_FILENO, buffer, sizeof buffer)) > 0;) rest.append(buffer, n);
  return rest;
}

// The pages the viewer asks for ("G <page>" lines), read between pages without waiting.
class PageRequests {
 public:
  // The last page asked for since the previous call, or -1.
  int take() {
    int wanted = -1;
    pollfd in{STDIN_FILENO, POLLIN, 0};
    while (open_ && poll(&in, 1, 0) > 0) {
      char buffer[512];
      const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
      if (n <= 0) {
        open_ = false;
        break;
      }
      pending_.append(buffer, n);
      for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
        bool ok = false;
        const int page = pending_.startsWith("G ") ? pending_.mid(2, end - 2).toInt(&ok) : -1;
        if (ok) wanted = page;
      }
      // A line too long to be a request is none.
      if (pending_.size() > 64) pending_.clear();
    }
    return wanted;
  }

 private:
  QByteArray pending_;
  bool open_ = true;
};

// The structure pass of --render, in steps that go between the pages drawn, so that the first page
// of a long document shows before every stream of it is decoded. A page drawn before the pass ends
// has the streams it needs (reachable from it, never through another page) decoded first, within
// the same limits; each stream counts once, in a page's check or in the pass. The page tree is
// counted in the pass's first step where its first page is plain to find, else before any page is
// drawn. `bytes` hold the file and outlive `qpdf`, which parses them in place.
class RenderStructure {
 public:
  RenderStructure(QByteArray bytes, const QString& path, const QByteArray& password)
      : bytes_(std::move(bytes)), path_(path), password_(password) {
    openQpdf(qpdf_, bytes_, path_, password_);
    // The objects the cross-reference table lists, counted without resolving every one of them
    // (qpdf's own count does, which took longer than the rest of this).
    for (const auto& entry : qpdf_.getXRefTable()) rest_.push_back(entry.first);
    objects_ = rest_.empty() ? 0 : size_t(rest_.back().getObj());
    if (objects_ > kMaxObjects) throw PastLimit{"objects"};
    firstPage_ = firstPage();
    plainFirstPage_ = firstPage_.isDictionary();
    if (!plainFirstPage_) countAll();
  }

  // The pages the tree holds, once counted (0 before).
  int pages() const { return pages_; }
  bool counted() const { return pages_ > 0; }
  // Counts the page tree now rather than in the pass: refused past the limit.
  void countAll() {
    // Counted through QPDFs of its own, which let go of each leaf once counted: this one keeps
    // the pages for their checks.
    FileQpdf counting(bytes_, path_, password_);
    pages_ = countPages(counting).pages;
    if (pages_ == 0) throw std::runtime_error("no pages");
    limit_ = kMaxDecodedBytes + size_t(pages_) * kMaxDecodedBytesPerPage;
    try {
      // Pages are checked one by one only where qpdf lists them as the tree was counted.
      if (qpdf_.getAllPages().size() == size_t(pages_)) pageObjects_ = qpdf_.getAllPages();
    } catch (const std::exception&) {
      pageObjects_.clear();
    }
  }

  // Whether `page` of a renderer's `rendererPages` may be checked (and drawn) before the pass ends:
  // the first while the tree is not counted, any page once qpdf lists them as the renderer does.
  bool canCheck(int page, int rendererPages) const {
    if (!counted()) return page == 0 && plainFirstPage_;
    return pageObjects_.size() == size_t(rendererPages) && page >= 0 && page < rendererPages;
  }

  // Decodes the streams drawing `page` needs that no check has decoded yet.
  void checkPage(int page) {
    QPDFObjectHandle dictionary = counted() ? pageObjects_.at(size_t(page)) : firstPage_;
    std::vector<QPDFObjectHandle> todo{inheritedResources(dictionary)};
    for (const auto& [key, value] : dictionary.ditems())
      if (key != "/Parent") todo.push_back(value);
    walkObjects(
        std::move(todo), walked_, "/Parent",
        [&](QPDFObjectHandle object, QPDFObjectHandle fields) {
          // Another page (a link's target, an annotation's page) is that page's own need.
          if (fields.getKey("/Type").isNameAndEquals("/Page") || fields.getKey("/Type").isNameAndEquals("/Pages"))
            return false;
          if (object.isStream()) decode(object);
          return true;
        },
        [] { return false; });
  }

  // The next step of the pass: the page tree counted, else the next few streams decoded; true once
  // every one is.
  bool step() {
    if (!counted()) {
      countAll();
      return false;
    }
    constexpr int kStepObjects = 256;
    constexpr size_t kStepBytes = 8 * 1024 * 1024;
    const size_t before = decoded_;
    for (int objects = 0; next_ < rest_.size() && objects < kStepObjects && decoded_ - before < kStepBytes; ++objects)
      if (QPDFObjectHandle object = qpdf_.getObject(rest_[next_++]); object.isStream()) decode(object);
    return next_ >= rest_.size();
  }

  // The bytes decoded so far.
  size_t decoded() const { return decoded_; }
  // The work the whole file asks for, as every use reports it.
  QByteArray work() const {
    return "W " + QByteArray::number(pages_) + ' ' + QByteArray::number(qulonglong(objects_)) + ' ' +
           QByteArray::number(qulonglong(decoded_)) + '\n';
  }

 private:
  // The tree's first page, down the first kid of each node as a renderer finds it; null where the
  // way there is anything but plain (a kid that is no dictionary, a node without kids, a loop).
  QPDFObjectHandle firstPage() {
    QPDFObjectHandle node = qpdf_.getRoot().getKey("/Pages");
    std::set<QPDFObjGen> onPath;
    for (int depth = 0; depth < 256 && node.isDictionary(); ++depth) {
      if (!node.hasKey("/Kids")) return depth > 0 ? node : QPDFObjectHandle::newNull();
      if (node.isIndirect() && !onPath.insert(node.getObjGen()).second) break;
      QPDFObjectHandle kids = node.getKey("/Kids");
      if (!kids.isArray() || kids.getArrayNItems() == 0) break;
      node = kids.getArrayItem(0);
    }
    return QPDFObjectHandle::newNull();
  }

  // The resources `page` has or inherits from the nearest node above it that has them.
  static QPDFObjectHandle inheritedResources(QPDFObjectHandle page) {
    std::set<QPDFObjGen> seen;
    for (int depth = 0; depth < 256 && page.isDictionary(); ++depth) {
      if (page.hasKey("/Resources")) return page.getKey("/Resources");
      if (page.isIndirect() && !seen.insert(page.getObjGen()).second) break;
      page = page.getKey("/Parent");
    }
    return QPDFObjectHandle::newNull();
  }

  void decode(QPDFObjectHandle& stream) {
    if (!decodedStreams_.insert(stream.getObjGen()).second) return;
    DecodedCount count(decoded_, limit_);
    stream.pipeStreamData(&count, nullptr, 0, qpdf_dl_generalized, true);
  }

  const QByteArray bytes_;
  const QString path_;
  const QByteArray password_;
  QPDF qpdf_;
  int pages_ = 0;
  size_t objects_ = 0;
  // Until the tree is counted, what one page may decode to.
  size_t limit_ = kMaxDecodedBytes + kMaxDecodedBytesPerPage;
  size_t decoded_ = 0;
  QPDFObjectHandle firstPage_;
  bool plainFirstPage_ = false;
  std::vector<QPDFObjectHandle> pageObjects_;
  std::vector<QPDFObjGen> rest_;
  size_t next_ = 0;
  std::set<QPDFObjGen> walked_;
  std::set<QPDFObjGen> decodedStreams_;
};

// Draws every page once, as the viewer draws it (a small picture decodes its content and images
// as a large one does), saying before and after each which page it is: the viewer shows a page
// once it is drawn here, and refuses the one this process ends on. Until the structure pass is
// done, only the pages the viewer needs are drawn (the first, or the one asked for), each once
// its own needs are checked; between them the pass goes on in steps. Then qpdf's reading goes
// (both would not fit the memory limit for long) and the rest are drawn in order.
Status renderPages(std::unique_ptr<RenderStructure> structure, const QString& path, const QByteArray& password) {
  PageRenderer document;
  switch (document.open(path, password)) {
    case PageRenderer::Opened::ready: break;
    case PageRenderer::Opened::locked: return locked;
    case PageRenderer::Opened::unreadable: return unreadable;
    case PageRenderer::Opened::missing:
      std::fputs("veltrane-pdf-check: the renderer's module " VELTRANE_PDF_RENDERER " cannot be loaded\n", stderr);
      return noRenderer;
  }
  const int pages = document.pages();
  // The renderer's own count, before the viewer opens the file with it; qpdf's follows in the pass.
  if (pages > kMaxPages) throw PastLimit{"pages"};
  if (pages <= 0) return unreadable;
  PageRequests requests;
  const int asked = requests.take();
  int next = asked >= 0 && asked < pages ? asked : 0;
  // A page asked for before any is drawn goes first, once the tree is counted.
  if (next != 0 && !structure->counted()) structure->countAll();
  int wanted = structure->canCheck(next, pages) ? next : -1;
  if (wanted >= 0) structure->checkPage(wanted);
  put("O " + QByteArray::number(pages) + '\n');
  std::fflush(stdout);
  std::vector<bool> drawn(size_t(pages), false);
  // Before the pass is done, "D" says what has been decoded so far (all the page needs), which the
  // viewer's limit for the page follows; after, the whole file's in the "W" line.
  const auto draw = [&](int page, const QByteArray& decoded = {}) {
    put("D " + QByteArray::number(page) + decoded + '\n');
    std::fflush(stdout);
    document.draw(page);
    drawn[size_t(page)] = true;
    put("R " + QByteArray::number(page) + '\n');
    std::fflush(stdout);
  };
  while (structure) {
    if (const int page = requests.take(); page >= 0 && page < pages && !drawn[size_t(page)]) wanted = page;
    if (wanted >= 0 && structure->canCheck(wanted, pages)) {
      structure->checkPage(wanted);
      draw(wanted, ' ' + QByteArray::number(qulonglong(structure->decoded())));
      next = (wanted + 1) % pages;
      wanted = -1;
    } else if (structure->step()) {
      put(structure->work());
      std::fflush(stdout);
      structure.reset();
    }
  }
  // A page asked for that could not be checked alone goes first now.
  if (wanted >= 0 && !drawn[size_t(wanted)]) next = wanted;
  for (int left = pages - int(std::count(drawn.begin(), drawn.end(), true)); left > 0; --left) {
    // The page the viewer is at goes first; the order goes on from there, round to the start.
    if (const int page = requests.take(); page >= 0 && page < pages && !drawn[size_t(page)]) next = page;
    while (drawn[size_t(next)]) next = (next + 1) % pages;
    draw(next);
    next = (next + 1) % pages;
  }
  put("P " + QByteArray::number(pages) + '\n');
  std::fflush(stdout);
  return passed;
}

// --render of the file at `path`, its structure checked as its pages are drawn.
Status render(const QString& path, const QByteArray& password) {
  // Parsed from memory, as every use is; the bytes go with qpdf's reading once the pass is done.
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return unreadable;
  QByteArray bytes = wholeFile(file);
  file.close();
  try {
    return renderPages(std::make_unique<RenderStructure>(std::move(bytes), path, password), path, password);
  } catch (...) {
    return failedCheck();
  }
}

int check(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  const QStringList arguments = QCoreApplication::arguments();
  const QStringList uses{"--render", "--text", "--edit", "--find"};
  if (arguments.size() != 3 || !uses.contains(arguments[1])) return badArguments;
  const QString use = arguments[1];
  // Read as it comes, not to its end: the viewer keeps it open for the pages it asks for.
  const QByteArray password = readPassword();
  const QString search = use == QLatin1String("--find") ? QString::fromUtf8(readToEnd()) : QString();

  if (use == QLatin1String("--render")) return render(arguments[2], password);
  {
    const bool forEditing = use == QLatin1String("--edit") || use == QLatin1String("--find");
    // Parsed from memory: from a file, qpdf asks the system where it is for every token, which
    // made a page tree of a million references cost seconds in seeks alone.
    QFile file(arguments[2]);
    if (!file.open(QIODevice::ReadOnly)) return unreadable;
    const QByteArray bytes = mappedFile(file);
    auto qpdf = std::make_unique<QPDF>();
    FileQpdf measured(bytes, arguments[2], password);
    PageIds pages;
    const bool find = use == QLatin1String("--find");
    if (const Status status = openWithQpdf(*qpdf, measured, bytes, arguments[2], password, forEditing, find, &pages);
        status != passed)
      return status;
    const Status status =
        use == QLatin1String("--edit") ? passed : readText(qpdf, pages, measured, find ? &search : nullptr);
    // Everything is said: the process ends without freeing what qpdf holds object by object,
    // which took a tenth of a long document's check.
    std::fflush(stdout);
    std::_Exit(status);
  }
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
