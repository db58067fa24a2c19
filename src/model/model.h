#pragma once

#include <functional>
#include <memory>

#include <QColor>
#include <QList>
#include <QLocale>

struct ThemeData;

// Element types of the gallery's static lists; the program makes none.
class SampleRoute {};
class WidgetCategory {};
class SubItem {};
class Control {};

// The gallery's model: one per process, made on the first call of instance() and kept to the end.
// Report screens and samples read its colours and locale; nothing reads its options.
class SampleModel {
 public:
  // A listener is known by its identity: adding the same pointer twice keeps one entry.
  using Listener = std::shared_ptr<const std::function<void()>>;

  static SampleModel& instance();

  SampleModel(const SampleModel&) = delete;
  SampleModel& operator=(const SampleModel&) = delete;

  QList<Control> controls;
  QList<Control> displayedControls;
  QColor buttonColor{QColor::fromRgba(0xFF0074E3)};
  // Never assigned: samples take their theme from their screen.
  std::shared_ptr<const ThemeData> themeData;
  QColor textColor{QColor::fromRgba(0xFF333333)};
  QColor darkColor{Qt::black};
  QColor lightColor{Qt::white};
  QColor lightColorAlt{Qt::white};
  bool viewDisposed = true;
  QLocale sampleLocale{QLocale::Arabic, QLocale::UnitedArabEmirates};
  Qt::LayoutDirection sampleTextDirection = Qt::RightToLeft;
  bool fullScreen = false;
  bool panelOpen = false;
  bool menuOpen = false;
  bool searchOpen = false;
  bool narrowLayout = false;

  // The listener set keeps insertion order and no duplicates; the model never calls it.
  void addListener(const Listener& listener);
  void removeListener(const Listener& listener);
  const QList<Listener>& listeners() const { return listeners_; }

 private:
  SampleModel();

  // The static lists, each made empty on first use and never filled.
  static QList<SampleRoute>& routes();
  static QList<WidgetCategory>& categoryList();
  static QList<Control>& controlList();

  QList<Listener> listeners_;
};
