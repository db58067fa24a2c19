#pragma once

#include <QtGlobal>

#include <sys/resource.h>

// The processor time of this process and of the children it has waited for (a checker it ran), in
// milliseconds since it was made: work a busy machine does not stretch, as the checker's own
// limit counts it.
class ProcessorClock {
 public:
  ProcessorClock() : start_(now()) {}
  void restart() { start_ = now(); }
  qint64 elapsed() const { return now() - start_; }

 private:
  static qint64 ofUsage(int who) {
    rusage usage{};
    getrusage(who, &usage);
    const auto ms = [](const timeval& t) { return qint64(t.tv_sec) * 1000 + t.tv_usec / 1000; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
  }
  static qint64 now() { return ofUsage(RUSAGE_SELF) + ofUsage(RUSAGE_CHILDREN); }
  qint64 start_;
};
