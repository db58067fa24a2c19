#include "sample_view_harness.h"

#include <mutex>
#include <stdexcept>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QThread>
#include <QWindow>

#include "app/ui/theme/apptheme.h"
#include "app/ui/theme/theme_data.h"
#include "model/sample_view.h"

// Qt's hook table; slots 3 and 4 are called as every QObject is made and destroyed.
extern quintptr qtHookData[];

namespace {

constexpr int kHookDataSize = 1, kAddQObject = 3, kRemoveQObject = 4;
using ObjectHook = void (*)(QObject*);

std::mutex gHookMutex;
std::unordered_set<QObject*>* gAlive = nullptr;
int* gCount = nullptr;
quintptr gPreviousAdd = 0, gPreviousRemove = 0;

void objectAdded(QObject* object) {
  {
    const std::lock_guard lock(gHookMutex);
    if (gAlive) {
      gAlive->insert(object);
      ++*gCount;
    }
  }
  if (gPreviousAdd) reinterpret_cast<ObjectHook>(gPreviousAdd)(object);
}

void objectRemoved(QObject* object) {
  {
    const std::lock_guard lock(gHookMutex);
    if (gAlive) gAlive->erase(object);
  }
  if (gPreviousRemove) reinterpret_cast<ObjectHook>(gPreviousRemove)(object);
}

// Shows a label once, so that what Qt makes lazily on a first window (font cache, platform
// objects) is not counted against the view.
void warmUp() {
  static bool done = false;
  if (done) return;
  done = true;
  QLabel label(QStringLiteral("warm-up"));
  label.resize(800, 600);
  label.show();
  QCoreApplication::processEvents();
  (void)label.grab();
  // Qt's pixmap cache is made on first use and keeps a timer of its own: make it here, not
  // inside the first view that draws a styled control.
  QPixmapCache::insert(QStringLiteral("warm-up"), QPixmap(1, 1));
  QPixmapCache::remove(QStringLiteral("warm-up"));
}

}  // namespace

ObjectsMade::ObjectsMade() {
  const std::lock_guard lock(gHookMutex);
  if (gAlive) throw std::logic_error("ObjectsMade: one instance at a time");
  if (qtHookData[kHookDataSize] <= quintptr(kRemoveQObject)) throw std::logic_error("ObjectsMade: no object hooks");
  gAlive = &alive_;
  gCount = &count_;
  gPreviousAdd = qtHookData[kAddQObject];
  gPreviousRemove = qtHookData[kRemoveQObject];
  qtHookData[kAddQObject] = reinterpret_cast<quintptr>(&objectAdded);
  qtHookData[kRemoveQObject] = reinterpret_cast<quintptr>(&objectRemoved);
}

ObjectsMade::~ObjectsMade() {
  const std::lock_guard lock(gHookMutex);
  qtHookData[kAddQObject] = gPreviousAdd;
  qtHookData[kRemoveQObject] = gPreviousRemove;
  gAlive = nullptr;
  gCount = nullptr;
}

int ObjectsMade::count() const {
  const std::lock_guard lock(gHookMutex);
  return count_;
}

QStringList ObjectsMade::runningTimers() const {
  const std::lock_guard lock(gHookMutex);
  QStringList names;
  for (QObject* object : alive_) {
    // Only objects of this thread can be asked safely; the program runs no threads of its own.
    if (object->thread() != QThread::currentThread()) continue;
    if (!QAbstractEventDispatcher::instance()->registeredTimers(object).isEmpty())
      names << QString::fromLatin1(object->metaObject()->className());
  }
  return names;
}

SampleShowing showSample(SampleViewBuilder builder, const QString& key) {
  warmUp();
  SampleShowing showing;
  const ObjectsMade made;
  std::unique_ptr<SampleView> view = builder(key);
  showing.className = view->sampleClassName();
  showing.key = view->key();
  view->resize(800, 600);
  view->show();
  // The offscreen platform exposes a shown window at once; one turn of the loop runs what the
  // view posted meanwhile (layout requests, zero timers).
  QCoreApplication::processEvents();
  if (view->windowHandle() && view->windowHandle()->isExposed()) showing.grab = view->grab().toImage();
  view.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  showing.timersLeft = made.runningTimers();
  return showing;
}

std::unique_ptr<SampleView> madeSample(const QString& key) {
  for (const auto& [k, builder] : getSampleWidget())
    if (k == key) return builder(k);
  return nullptr;
}

std::unique_ptr<SampleView> shownSample(const QString& key, int turns, QSize size) {
  std::unique_ptr<SampleView> view = madeSample(key);
  if (!view) return view;
  view->resize(size);
  view->show();
  for (int i = 0; i < turns; ++i) QCoreApplication::processEvents();
  return view;
}

AppThemeForTest::AppThemeForTest(bool dark) : palette_(QApplication::palette()), sheet_(qApp->styleSheet()) {
  const QColor seed = QColor::fromRgba(0xFF1DE9B6);
  AppTheme::apply(ThemeData::fromSeed(seed, dark, seed), *qApp);
}

AppThemeForTest::~AppThemeForTest() {
  qApp->setStyleSheet(sheet_);
  QApplication::setPalette(palette_);
}

bool isBlank(const QImage& image) {
  if (image.isNull()) return true;
  const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
  const QRgb first = argb.pixel(0, 0);
  for (int y = 0; y < argb.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(argb.constScanLine(y));
    for (int x = 0; x < argb.width(); ++x)
      if (line[x] != first) return false;
  }
  return true;
}
