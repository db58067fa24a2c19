#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include <chart/interaction/tooltip_behavior.h>

class AppBar;
class ChartContext;
class DashboardController;
class MyTheme;
class QComboBox;
class QLabel;
class QTableWidget;
class QVBoxLayout;

namespace reactive {
class Page;
}

// The interactive dashboard: the year selector in the app bar; on the desktop the annual and
// three three-year charts (left), the two distribution charts (middle), the filter panel and the
// usage tables (right) over a footer with the logos, the window size and the theme toggle; on
// phones only a notice. Each panel is rebuilt only when the member it shows changes.
class DashboardView : public QWidget {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "INTERACTIVE DASHBOARD";
  static constexpr const char* kPhoneNotice = "Dashboard view only supports in desktop version.";
  // The lowest a three-year chart is drawn at, still readable; the annual chart keeps its share
  // of half as much again. A window too short for them scrolls the body.
  static constexpr int kThreeYearMinHeight = 130;

  DashboardView(reactive::Page* page, std::shared_ptr<DashboardController> controller, QWidget* parent = nullptr);
  ~DashboardView() override;

  AppBar* appBar() const { return appBar_; }
  // The window's logical size as the footer shows it, such as "1536.0 * 864.0".
  static QString sizeText(const QSize& size);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  enum Slot { kAnnual, kThreeYear1, kThreeYear2, kThreeYear3, kDistributionEnergy, kDistributionGeneral, kSlotCount };

  QWidget* buildDesktopBody();
  QWidget* buildFooter();
  QWidget* makeSlot(Slot slot, const char* name);
  void showInSlot(Slot slot, QWidget* content);
  ChartContext chartContext() const;
  void rebuildSlot(Slot slot);
  void rebuildCharts();
  void rebuildYears();
  void rebuildTables();
  void updateSizeText();

  std::shared_ptr<DashboardController> controller_;
  std::shared_ptr<MyTheme> theme_;
  std::array<chart::TooltipBehavior, kSlotCount> tooltips_;
  std::array<QVBoxLayout*, kSlotCount> slots_{};
  AppBar* appBar_ = nullptr;
  QComboBox* year_ = nullptr;
  QTableWidget* totalUsage_ = nullptr;
  QTableWidget* totalUsageByArea_ = nullptr;
  QLabel* size_ = nullptr;
  QPointer<QWidget> watchedWindow_;
};
