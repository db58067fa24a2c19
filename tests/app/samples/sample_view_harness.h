#pragma once

#include <memory>
#include <unordered_set>

#include <QImage>
#include <QPalette>
#include <QSize>
#include <QStringList>

#include "sample_list.h"

class QObject;

// Every QObject made while an instance lives, and which of them are still alive. Reads Qt's object
// hooks (the table debugging tools use); one instance at a time.
class ObjectsMade {
 public:
  ObjectsMade();
  ~ObjectsMade();
  ObjectsMade(const ObjectsMade&) = delete;
  ObjectsMade& operator=(const ObjectsMade&) = delete;

  int count() const;
  // Class names of the objects made meanwhile that are still alive and run a timer.
  QStringList runningTimers() const;

 private:
  std::unordered_set<QObject*> alive_;
  int count_ = 0;
};

// What a user saw of a gallery view, and what it left behind.
struct SampleShowing {
  QString className;       // as the view reports it
  QString key;             // the view's key
  QImage grab;             // the window at 800×600
  QStringList timersLeft;  // objects made by the view that still run a timer after it went
};

// Builds a view with the key, shows it offscreen as an 800×600 window, grabs it, destroys it and
// looks for timers left running by the objects made meanwhile.
SampleShowing showSample(SampleViewBuilder builder, const QString& key);

// The sample with the key, made but not shown yet, or null for an unknown key.
std::unique_ptr<SampleView> madeSample(const QString& key);

// The sample with the key, shown as a window of `size` after `turns` turns of the event loop, or
// null for an unknown key.
std::unique_ptr<SampleView> shownSample(const QString& key, int turns = 2, QSize size = {800, 600});

// The application's theme as the programs set it up (palette, sheet, the drop-downs' wheel
// guard), for the time of a test; the previous palette and sheet after it.
class AppThemeForTest {
 public:
  explicit AppThemeForTest(bool dark);
  ~AppThemeForTest();
  AppThemeForTest(const AppThemeForTest&) = delete;
  AppThemeForTest& operator=(const AppThemeForTest&) = delete;

 private:
  QPalette palette_;
  QString sheet_;
};

// Whether every pixel has one colour.
bool isBlank(const QImage& image);
