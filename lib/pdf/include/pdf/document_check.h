#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>

#include "pdf/text_finder.h"

class QProcess;
class QProcessEnvironment;
class QTemporaryFile;
class QTimer;

namespace pdf {

// Opens a PDF from outside in a helper process first (veltrane-pdf-check, beside the program),
// with a time and a memory limit: a file that hangs it or exhausts it is refused before it is
// opened in the program. The helper hands back what it read (the text, the matches), so that the
// program does not read it again. Main thread only for start(); check() may run on any thread.
class DocumentCheck : public QObject {
  Q_OBJECT
 public:
  // The checker first walks the file's structure (refusing one past its own limits on pages,
  // objects and decoded bytes), within kTimeLimitMs plus kOpenMsPerMegabyte for each megabyte
  // the file holds; then it reports the work the file asks for, and the limit grows to that work:
  // kPageMs for each page (Qt PDF lays out a dense page of text in about 10 ms, a busy machine
  // adds half, twice that) and kDecodedMsPerMegabyte for each megabyte its streams decode to.
  // It counts the helper's processor time (a busy machine slows an ordinary file, not a hostile
  // one's work), with kWallTimeFactor times as much wall time at most, for a helper the machine
  // hardly runs.
  static constexpr int kTimeLimitMs = 5000;
  static constexpr int kOpenMsPerMegabyte = 1000;
  static constexpr int kPageMs = 30;
  static constexpr int kDecodedMsPerMegabyte = 50;
  static constexpr int kWallTimeFactor = 4;
  static constexpr qint64 kMemoryLimitBytes = 300ll * 1024 * 1024;

  // What the document is opened for, and so what the checker does with it. view: draws every
  // page (Qt PDF), saying as it goes which it has drawn (opened(), pageChecked()), so that the
  // viewer shows each as soon as it is checked. text: reads every page's text (the library's own
  // page reader on qpdf) and hands it back. edit: opens it as the editing readers do (qpdf: pages,
  // annotations, form, every stream decoded). find: edit, and the search through every page's
  // text, whose matches it hands back.
  enum class Use { view, text, edit, find };

  struct Outcome {
    bool passed = false;
    // Why the file is refused, a sentence for the user; empty when it passed.
    QString refusal;
    // Whether the refusal is a password that does not open it.
    bool locked = false;
    // Whether the file was refused for the time or memory it takes (else it is simply no PDF).
    bool overLimit = false;
    // Whether the check was ended by cancel() before it said anything of the file.
    bool cancelled = false;
    // Where the checker looked for the program's PDF renderer, when it ended for want of it (an
    // incomplete install, not the file's fault); else empty.
    QString missingRenderer;
    // A view's check that ends unpassed while it draws a page: that page (else -1), and why it is
    // not shown, a sentence for the user in the page's place (empty where the refusal is no
    // page's).
    int failedPage = -1;
    QString pageRefusal;
    // What the file passed for.
    Use use = Use::view;
    // Handed back by a passed check: the page count (text, find), every page's text (text) and
    // the matches in page order (find).
    int pageCount = 0;
    QStringList pageTexts;
    QList<TextMatch> matches;
    // The pages (text, find) that were read in part, from 0, each with why ("a form on it could
    // not be decoded").
    QMap<int, QString> readInPart;
  };

  explicit DocumentCheck(QObject* parent = nullptr);
  // Ends a check under way without waiting for the helper to go: the event loop reaps it later.
  ~DocumentCheck() override;

  // The time limit while the checker walks the structure of a file of `bytes` bytes.
  static int openTimeLimitMs(qint64 bytes);
  // The time limit once the checker has reported the work: `pages` pages whose streams decode to
  // `decodedBytes` bytes, after the structure of a file of `bytes` bytes.
  static int workTimeLimitMs(qint64 bytes, int pages, qint64 decodedBytes);
  // The most a view's check may spend on one page of a document whose streams decode to
  // `decodedBytes` (or, for a page drawn before the checker has walked them all, of the bytes
  // decoded so far): all of them may be that page's. Within the whole limit, it keeps one page
  // that hangs from holding the pages after it for the whole document's time.
  static int pageTimeLimitMs(qint64 decodedBytes);

  // Starts checking the file at `path`; finished() follows within the time limit. `search` as for
  // check().
  void start(const QString& path, Use use, const QString& password = {}, const QString& search = {});
  // Starts checking a copy of `bytes`, kept in a temporary file of this check's until it ends.
  void startBytes(const QByteArray& bytes, Use use, const QString& password = {}, const QString& search = {});
  // Ends the check under way without waiting for the helper to go: finished() follows at once
  // with a cancelled outcome. Nothing when no check runs.
  void cancel();
  // A view's check draws `page` next, unless it has drawn it already: the page the user is at.
  // Nothing when no view's check runs.
  void askForPage(int page);
  // Runs `program` in place of helperProgram() for the checks this object starts.
  void setHelperProgram(const QString& program) { program_ = program; }
  // The outcome of a check ended by cancel().
  static Outcome cancelledOutcome();
  // Checks and waits for the outcome (at most the time limit). `search` is the text a find looks
  // for, ignoring case.
  static Outcome check(const QString& path, Use use, const QString& password = {}, const QString& search = {});
  static Outcome checkBytes(const QByteArray& bytes, Use use, const QString& password = {}, const QString& search = {});

  // A short text for the user on the pages read in part, such as "Page 3 was read in part: a form
  // on it could not be decoded."; empty when there are none.
  static QString readInPartNote(const QMap<int, QString>& readInPart);

  // The helper program: beside the running program, else where an install puts it (relative to
  // the program's folder), else where the build put it.
  static QString helperProgram();
  // The environment the helper runs in: this process's, with the allocator's settings the helper
  // is fastest with before any of the user's own.
  static QProcessEnvironment helperEnvironment();

 signals:
  void finished(const pdf::DocumentCheck::Outcome& outcome);
  // A view's check: the renderer opened the file, which has `pages` pages.
  void opened(int pages);
  // A view's check: `page` is drawn, and may be shown.
  void pageChecked(int page);

 private:
  void end(Outcome outcome);
  void watch();
  void readOutput();

  QString program_;
  std::unique_ptr<QTemporaryFile> copy_;  // the bytes of startBytes() while their check runs
  QProcess* process_ = nullptr;
  QTimer* watch_ = nullptr;
  QElapsedTimer clock_;
  QByteArray output_;
  // The work the checker reported: pages and decoded bytes.
  std::optional<std::pair<int, qint64>> work_;
  qint64 fileBytes_ = 0;
  int timeLimitMs_ = kTimeLimitMs;
  bool ended_ = true;
  Use use_ = Use::view;
  // A view's check: how far its report is read, the page it draws (-1 between pages), when it
  // began that page, in the helper's processor time and on the clock, the limit of a page and of
  // the one it draws.
  qsizetype readTo_ = 0;
  int drawing_ = -1;
  qint64 drawingSinceCpuMs_ = 0;
  QElapsedTimer drawingClock_;
  int pageLimitMs_ = kTimeLimitMs;
  int drawingLimitMs_ = kTimeLimitMs;
};

}  // namespace pdf
