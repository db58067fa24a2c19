#include "pdf/document_check.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>
#include <QTimer>

#include <QPointer>

#include <algorithm>
#include <limits>
#include <optional>
#include <unistd.h>
#include <utility>

namespace pdf {

namespace {

constexpr char kHelperName[] = "veltrane-pdf-check";
// The helper parses a file into many small objects and lets go of most of them; glibc's cache of
// freed blocks, seven of a size by default, then sends most allocations down its slow path (a tenth
// of a long manual's check). A thousand of a size hold at most a few MB. Its heap goes in huge pages
// where the system gives them: a 2 MB page faults once where 512 small ones fault each, and those
// faults were a fifth of a mid-sized file's check.
constexpr char kHelperTunables[] = "glibc.malloc.tcache_count=1000:glibc.malloc.hugetlb=1";
// How often the helper's resident size is looked at.
constexpr int kWatchMs = 50;

// The helper's resident bytes, from /proc; 0 when it cannot be read.
qint64 residentBytes(qint64 pid) {
  QFile statm(QStringLiteral("/proc/%1/statm").arg(pid));
  if (!statm.open(QIODevice::ReadOnly)) return 0;
  const QList<QByteArray> fields = statm.readAll().split(' ');
  return fields.size() > 1 ? fields[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}

// The processor time the helper has used, from /proc; 0 when it cannot be read.
qint64 processorMs(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return 0;
  const QByteArray line = stat.readAll();
  // Fields after the command's closing parenthesis: state is the third field, utime the 14th.
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
  if (fields.size() < 13) return 0;
  return (fields[11].toLongLong() + fields[12].toLongLong()) * 1000 / sysconf(_SC_CLK_TCK);
}

// The limit counts the helper's processor time, so that a machine busy with other work does
// not refuse an ordinary file.
bool pastTimeLimit(qint64 pid, const QElapsedTimer& clock, int limitMs) {
  return processorMs(pid) > limitMs || clock.elapsed() > qint64(limitMs) * DocumentCheck::kWallTimeFactor;
}

QStringList helperArguments(const QString& path, DocumentCheck::Use use) {
  switch (use) {
    case DocumentCheck::Use::view: return {QStringLiteral("--render"), path};
    case DocumentCheck::Use::text: return {QStringLiteral("--text"), path};
    case DocumentCheck::Use::edit: return {QStringLiteral("--edit"), path};
    case DocumentCheck::Use::find: return {QStringLiteral("--find"), path};
  }
  return {};
}

// Whether the helper hands back anything but the page count.
bool handsBack(DocumentCheck::Use use) { return use == DocumentCheck::Use::text || use == DocumentCheck::Use::find; }

DocumentCheck::Outcome refusedFor(const QString& reason, bool overLimit = false) {
  DocumentCheck::Outcome refused;
  refused.refusal = reason;
  refused.overLimit = overLimit;
  return refused;
}

// Not opened because of `why`; a view's check that ends so on a page refuses that page for it.
DocumentCheck::Outcome notOpened(const QString& why, bool overLimit) {
  DocumentCheck::Outcome refused =
      refusedFor(QStringLiteral("The PDF document was not opened: %1.").arg(why), overLimit);
  refused.pageRefusal = QStringLiteral("This page was not shown: %1.").arg(why);
  return refused;
}

DocumentCheck::Outcome tooSlow(int limitMs) {
  return notOpened(QStringLiteral("it takes longer than %1 seconds to read").arg((limitMs + 999) / 1000), true);
}

DocumentCheck::Outcome tooLarge() {
  return notOpened(QStringLiteral("it needs more than %1 MB of memory to read")
                       .arg(DocumentCheck::kMemoryLimitBytes / (1024 * 1024)),
                   true);
}

// The checker stopped at one of its limits on the work a file asks for; `what` names it.
DocumentCheck::Outcome pastWorkLimit(const QByteArray& what) {
  const QString why = what == "pages"     ? QStringLiteral("it has more pages than a document may")
                      : what == "objects" ? QStringLiteral("it holds more objects than a document may")
                                          : QStringLiteral("its contents unpack to more than a document may hold");
  return notOpened(why, true);
}

DocumentCheck::Outcome helperMissing() {
  qWarning("The PDF checker %s was found neither beside the program (%s) nor in its install's folder of helpers",
           kHelperName, qUtf8Printable(QCoreApplication::applicationDirPath()));
  return refusedFor(
      QStringLiteral("The PDF document cannot be checked: %1 is missing.").arg(QLatin1String(kHelperName)));
}

// The checker could not load its renderer, which it looks for beside itself: the install is
// incomplete, whatever the file.
DocumentCheck::Outcome rendererMissing(const QProcess& process) {
  DocumentCheck::Outcome missing = refusedFor(
      QStringLiteral(
          "The PDF document cannot be shown: the program's PDF renderer, %1, is missing from its installation.")
          .arg(QLatin1String(VELTRANE_PDF_RENDERER)));
  missing.missingRenderer = QFileInfo(process.program()).dir().absoluteFilePath(QStringLiteral(VELTRANE_PDF_RENDERER));
  qWarning("The PDF renderer could not be loaded from %s", qUtf8Printable(missing.missingRenderer));
  return missing;
}

// Reads what the helper handed back: "W" the work first, "T <bytes>" records of page text,
// "F <page> <rectangles>" lines of matches, "C <page> <why>" lines of pages read in part,
// "P <pages>" at the end. False when it is not all there.
bool readHandedBack(const QByteArray& output, DocumentCheck::Outcome& outcome) {
  qsizetype at = 0;
  while (at < output.size()) {
    const qsizetype end = output.indexOf('\n', at);
    if (end < 0) return false;
    const QByteArray line = output.mid(at, end - at);
    at = end + 1;
    if (line.startsWith("T ")) {
      bool ok = false;
      const qsizetype length = line.mid(2).toLongLong(&ok);
      if (!ok || length < 0 || at + length >= output.size()) return false;
      outcome.pageTexts << QString::fromUtf8(output.constData() + at, length);
      at += length + 1;
    } else if (line.startsWith("F ")) {
      const QList<QByteArray> fields = line.mid(2).split(' ');
      if (fields.size() < 5 || (fields.size() - 1) % 4 != 0) return false;
      TextMatch match;
      match.page = fields[0].toInt();
      for (qsizetype i = 1; i + 3 < fields.size(); i += 4)
        match.rectangles << QRectF(fields[i].toDouble(), fields[i + 1].toDouble(), fields[i + 2].toDouble(),
                                   fields[i + 3].toDouble());
      outcome.matches << match;
    } else if (line.startsWith("C ")) {
      const qsizetype space = line.indexOf(' ', 2);
      bool ok = false;
      const int page = line.mid(2, space - 2).toInt(&ok);
      if (space < 0 || !ok || page < 0) return false;
      outcome.readInPart.insert(page, QString::fromUtf8(line.mid(space + 1)));
    } else if (line.startsWith("W ")) {
      // The work it reported, read as it came.
    } else if (line.startsWith("P ")) {
      outcome.pageCount = line.mid(2).toInt();
      return at == output.size();
    } else {
      return false;
    }
  }
  return false;
}

DocumentCheck::Outcome outcomeOf(const QProcess& process, DocumentCheck::Use use, const QByteArray& output) {
  if (process.exitStatus() == QProcess::NormalExit) {
    switch (process.exitCode()) {
      case 0: {
        DocumentCheck::Outcome passed;
        passed.passed = true;
        passed.use = use;
        if (!handsBack(use) || readHandedBack(output, passed)) return passed;
        return refusedFor(QStringLiteral("The PDF document cannot be checked: the checker's report is cut short."));
      }
      case 2: return refusedFor(QStringLiteral("Cannot read the PDF document"));
      case 3: {
        DocumentCheck::Outcome locked = refusedFor(QStringLiteral("The password does not open the PDF document"));
        locked.locked = true;
        return locked;
      }
      case 5: return pastWorkLimit(output.mid(output.lastIndexOf("L ") + 2).trimmed());
      case 6: return tooLarge();
      case 7: return rendererMissing(process);
      default: break;
    }
  }
  // Crashed on the file, ended with a status it never gives, or not started at all: nothing
  // says why, so the user is told no more than that.
  return notOpened(QStringLiteral("the check of it failed"), false);
}

// The work the helper reported ("W <pages> <objects> <decoded bytes>", a line of its own): the pages
// and the decoded bytes; nothing until it is all there. It is the first line of every use but a
// view, whose checker draws the first pages while it walks the rest of the file's structure.
std::optional<std::pair<int, qint64>> reportedWork(const QByteArray& output, DocumentCheck::Use use) {
  qsizetype start = output.startsWith("W ") ? 0 : -1;
  if (start < 0 && use == DocumentCheck::Use::view && (start = output.indexOf("\nW ")) >= 0) ++start;
  if (start < 0) return std::nullopt;
  const qsizetype end = output.indexOf('\n', start);
  if (end < 0) return std::nullopt;
  const QList<QByteArray> fields = output.mid(start + 2, end - start - 2).split(' ');
  if (fields.size() != 3) return std::nullopt;
  return std::pair{fields[0].toInt(), fields[2].toLongLong()};
}

// The limit once the helper has reported the work the file asks for; `limitMs` until then.
int limitAfterReport(const QByteArray& output, DocumentCheck::Use use, qint64 fileBytes, int limitMs) {
  const auto work = reportedWork(output, use);
  return work ? DocumentCheck::workTimeLimitMs(fileBytes, work->first, work->second) : limitMs;
}

// Ends a helper without waiting for it: a process with hundreds of megabytes takes a while to
// go, and the window's thread must not wait for that. The process object outlives whoever
// started it, until the event loop sees the helper gone and reaps it; one still there at exit
// goes with the application.
void letGo(QProcess* process, QObject* owner) {
  process->disconnect(owner);
  if (process->state() == QProcess::NotRunning) {
    process->deleteLater();
    return;
  }
  QObject* application = QCoreApplication::instance();
  process->setParent(application && application->thread() == process->thread() ? application : nullptr);
  QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
  process->kill();
}

bool startHelper(QProcess& process, const QString& program, const QString& path, DocumentCheck::Use use,
                 const QString& password, const QString& search, bool askLater = false) {
  if (program.isEmpty()) return false;
  process.setProgram(program);
  process.setArguments(helperArguments(path, use));
  process.setProcessEnvironment(DocumentCheck::helperEnvironment());
  process.setStandardErrorFile(QProcess::nullDevice());
  process.start();
  if (!process.waitForStarted(kWatchMs * 20)) return false;
  // On standard input rather than the command line, where other users could read them.
  process.write(password.toUtf8() + '\0' + search.toUtf8());
  // A viewer's check stays open for the pages it asks for.
  if (!askLater) process.closeWriteChannel();
  return true;
}

qint64 fileBytes(const QString& path) { return QFileInfo(path).size(); }

}  // namespace

DocumentCheck::DocumentCheck(QObject* parent) : QObject(parent) {}

DocumentCheck::~DocumentCheck() {
  if (process_) letGo(std::exchange(process_, nullptr), this);
}

DocumentCheck::Outcome DocumentCheck::cancelledOutcome() {
  Outcome cancelled = notOpened(QStringLiteral("its check was cancelled"), false);
  cancelled.cancelled = true;
  return cancelled;
}

QString DocumentCheck::helperProgram() {
  const QDir programDir(QCoreApplication::applicationDirPath());
  const QString beside = programDir.absoluteFilePath(QLatin1String(kHelperName));
  if (QFileInfo(beside).isExecutable()) return beside;
#ifdef VELTRANE_PDF_CHECK_FROM_BIN
  // An installed program: the install's folder of helpers, found from the program's own folder so
  // that a prefix moved whole still works.
  const QString installed = QDir::cleanPath(
      programDir.absoluteFilePath(QStringLiteral(VELTRANE_PDF_CHECK_FROM_BIN "/") + QLatin1String(kHelperName)));
  if (QFileInfo(installed).isExecutable()) return installed;
#endif
#ifdef VELTRANE_PDF_CHECK_BUILT
  // Tests and tools run from the build tree, in folders of their own.
  if (QFileInfo(QStringLiteral(VELTRANE_PDF_CHECK_BUILT)).isExecutable())
    return QStringLiteral(VELTRANE_PDF_CHECK_BUILT);
#endif
  return {};
}

QProcessEnvironment DocumentCheck::helperEnvironment() {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  const QString own = environment.value(QStringLiteral("GLIBC_TUNABLES"));
  // glibc takes the last of a setting given twice: the user's own win.
  environment.insert(QStringLiteral("GLIBC_TUNABLES"),
                     QLatin1String(kHelperTunables) + (own.isEmpty() ? QString() : QLatin1Char(':') + own));
  return environment;
}

QString DocumentCheck::readInPartNote(const QMap<int, QString>& readInPart) {
  if (readInPart.isEmpty()) return {};
  const QString page = QString::number(readInPart.firstKey() + 1);
  if (readInPart.size() == 1) return QStringLiteral("Page %1 was read in part: %2.").arg(page, readInPart.first());
  return QStringLiteral("%1 pages were read in part; the first, page %2: %3.")
      .arg(QString::number(readInPart.size()), page, readInPart.first());
}

int DocumentCheck::openTimeLimitMs(qint64 bytes) {
  return kTimeLimitMs + int(std::min<qint64>(bytes, 1ll << 30) * kOpenMsPerMegabyte / (1024 * 1024));
}

int DocumentCheck::pageTimeLimitMs(qint64 decodedBytes) {
  return kTimeLimitMs + int(std::clamp<qint64>(decodedBytes, 0, 1ll << 33) * kDecodedMsPerMegabyte / (1024 * 1024));
}

int DocumentCheck::workTimeLimitMs(qint64 bytes, int pages, qint64 decodedBytes) {
  // The checker refuses more than 50,000 pages, or more decoded than 1 GiB and 128 KiB a
  // page; these bounds only keep the sum in range for a report that is not the checker's.
  const qint64 work = qint64(std::clamp(pages, 0, 1'000'000)) * kPageMs +
                      std::clamp<qint64>(decodedBytes, 0, 1ll << 33) * kDecodedMsPerMegabyte / (1024 * 1024);
  return int(std::min<qint64>(openTimeLimitMs(bytes) + work, std::numeric_limits<int>::max() / kWallTimeFactor));
}

void DocumentCheck::startBytes(const QByteArray& bytes, Use use, const QString& password, const QString& search) {
  if (!ended_) return;
  auto copy = std::make_unique<QTemporaryFile>();
  if (!copy->open() || copy->write(bytes) != bytes.size() || !copy->flush()) {
    ended_ = false;
    QTimer::singleShot(0, this, [this] {
      end(refusedFor(QStringLiteral("The PDF document cannot be checked: no room for a temporary copy.")));
    });
    return;
  }
  const QString path = copy->fileName();
  start(path, use, password, search);
  copy_ = std::move(copy);
}

void DocumentCheck::cancel() { end(cancelledOutcome()); }

void DocumentCheck::askForPage(int page) {
  if (ended_ || !process_ || use_ != Use::view || page < 0) return;
  process_->write("G " + QByteArray::number(page) + '\n');
}

void DocumentCheck::start(const QString& path, Use use, const QString& password, const QString& search) {
  if (!ended_) return;
  ended_ = false;
  fileBytes_ = fileBytes(path);
  timeLimitMs_ = openTimeLimitMs(fileBytes_);
  pageLimitMs_ = kTimeLimitMs;
  drawingLimitMs_ = kTimeLimitMs;
  use_ = use;
  output_.clear();
  work_.reset();
  readTo_ = 0;
  drawing_ = -1;
  process_ = new QProcess(this);
  if (!watch_) {
    watch_ = new QTimer(this);
    watch_->setInterval(kWatchMs);
    connect(watch_, &QTimer::timeout, this, &DocumentCheck::watch);
  }
  connect(process_, &QProcess::finished, this, [this, use] {
    QPointer<DocumentCheck> self(this);
    readOutput();
    if (!self || ended_) return;
    end(outcomeOf(*process_, use, std::exchange(output_, {})));
  });
  // A view's report is read as it comes: each page shows as soon as it is drawn.
  if (use == Use::view) connect(process_, &QProcess::readyReadStandardOutput, this, &DocumentCheck::readOutput);
  clock_.start();
  if (!startHelper(*process_, program_.isEmpty() ? helperProgram() : program_, path, use, password, search,
                   use == Use::view)) {
    // Queued, so finished() never comes before start() returns.
    QTimer::singleShot(0, this, [this] { end(helperMissing()); });
    return;
  }
  watch_->start();
}

void DocumentCheck::readOutput() {
  if (ended_ || !process_) return;
  output_ += process_->readAllStandardOutput();
  // Looked for until it comes; a view's report grows by a line a page after it.
  if (!work_) work_ = reportedWork(output_, use_);
  if (use_ != Use::view) return;
  if (work_) pageLimitMs_ = pageTimeLimitMs(work_->second);
  // Signals go to the viewer, which may cancel (or delete) this check in their slots.
  QPointer<DocumentCheck> self(this);
  const int drawing = drawing_;
  for (qsizetype end; self && !ended_ && (end = output_.indexOf('\n', readTo_)) >= 0;) {
    const QList<QByteArray> fields = output_.mid(readTo_, end - readTo_).split(' ');
    readTo_ = end + 1;
    bool ok = false;
    const int number = fields.size() > 1 ? fields[1].toInt(&ok) : 0;
    if (!ok || fields[0].size() != 1) continue;
    if (fields[0] == "O") {
      emit opened(number);
    } else if (fields[0] == "D") {
      drawing_ = number;
      // Drawn before the checker has walked the whole file, with what it has decoded so far:
      // all this page needs, which its limit follows.
      bool known = false;
      const qint64 decoded = fields.size() > 2 ? fields[2].toLongLong(&known) : 0;
      drawingLimitMs_ = known && decoded >= 0 ? pageTimeLimitMs(decoded) : pageLimitMs_;
    } else if (fields[0] == "R") {
      drawing_ = -1;
      emit pageChecked(number);
    }
  }
  // A page begun in this read: its time counts from here.
  if (self && !ended_ && process_ && drawing_ >= 0 && drawing_ != drawing) {
    drawingSinceCpuMs_ = processorMs(process_->processId());
    drawingClock_.start();
  }
}

void DocumentCheck::watch() {
  if (ended_ || !process_) return;
  readOutput();
  if (ended_ || !process_) return;
  if (work_) timeLimitMs_ = workTimeLimitMs(fileBytes_, work_->first, work_->second);
  const qint64 pid = process_->processId();
  const bool late = pastTimeLimit(pid, clock_, timeLimitMs_);
  const bool pageLate = drawing_ >= 0 && (processorMs(pid) - drawingSinceCpuMs_ > drawingLimitMs_ ||
                                          drawingClock_.elapsed() > qint64(drawingLimitMs_) * kWallTimeFactor);
  const bool large = residentBytes(pid) > kMemoryLimitBytes || output_.size() > kMemoryLimitBytes;
  if (late || large) end(late ? tooSlow(timeLimitMs_) : tooLarge());
  else if (pageLate) end(tooSlow(drawingLimitMs_));
}

void DocumentCheck::end(Outcome outcome) {
  if (ended_) return;
  ended_ = true;
  if (use_ == Use::view && !outcome.passed) outcome.failedPage = drawing_;
  if (watch_) watch_->stop();
  if (process_) letGo(std::exchange(process_, nullptr), this);
  copy_.reset();
  emit finished(outcome);
}

DocumentCheck::Outcome DocumentCheck::check(const QString& path, Use use, const QString& password,
                                            const QString& search) {
  QProcess process;
  if (!startHelper(process, helperProgram(), path, use, password, search)) return helperMissing();
  const qint64 bytes = fileBytes(path);
  int limitMs = openTimeLimitMs(bytes);
  QElapsedTimer clock;
  clock.start();
  Outcome outcome;
  bool ended = false;
  // What the helper hands back is taken as it comes, so that its pipe never fills; it counts
  // towards the memory limit, as the program would hold it.
  QByteArray output;
  while (!ended) {
    const bool finished = process.waitForFinished(kWatchMs);
    output += process.readAllStandardOutput();
    limitMs = limitAfterReport(output, use, bytes, limitMs);
    if (finished || process.state() == QProcess::NotRunning) {
      outcome = outcomeOf(process, use, output);
      ended = true;
    } else if (pastTimeLimit(process.processId(), clock, limitMs)) {
      outcome = tooSlow(limitMs);
      ended = true;
    } else if (residentBytes(process.processId()) > kMemoryLimitBytes || output.size() > kMemoryLimitBytes) {
      outcome = tooLarge();
      ended = true;
    }
  }
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished(kWatchMs * 20);
  }
  return outcome;
}

DocumentCheck::Outcome DocumentCheck::checkBytes(const QByteArray& bytes, Use use, const QString& password,
                                                 const QString& search) {
  QTemporaryFile file;
  if (!file.open() || file.write(bytes) != bytes.size() || !file.flush())
    return refusedFor(QStringLiteral("The PDF document cannot be checked: no room for a temporary copy."));
  return check(file.fileName(), use, password, search);
}

}  // namespace pdf
