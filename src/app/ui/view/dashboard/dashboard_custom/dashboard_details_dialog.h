#pragma once

#include <QWidget>
#include <memory>

class DashboardController;
class MeterListModel;
class QFrame;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;

// The dashboard's details: the area and meter counts of each chosen level and the meters of the
// deepest chosen level grouped by meter type. It covers its window as a modal layer; a press
// outside its panel, Escape, the close icon or "Close" closes it. It fills in as the devices arrive.
class DashboardDetailsDialog : public QWidget {
  Q_OBJECT
 public:
  DashboardDetailsDialog(std::shared_ptr<DashboardController> controller, QWidget* window);
  ~DashboardDetailsDialog() override;

  QWidget* panel() const { return panel_; }
  QLabel* meterCount() const { return meterCount_; }
  QListView* meterList() const { return list_; }
  MeterListModel* meterModel() const { return model_; }
  // The text of a level table cell (row 0 Building to 4 Room; column 1 Area, 2 Total Meter,
  // 3 Attached Meter).
  QString levelCell(int row, int column) const;
  QToolButton* closeIcon() const { return closeIcon_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  QHBoxLayout* buildTop();
  QFrame* buildLevels();
  void buildMeterList();
  void place();
  void refreshLevels();
  void refreshMeters();
  void fitList();
  void alignColumns();

  std::shared_ptr<DashboardController> controller_;
  QWidget* panel_ = nullptr;
  QGridLayout* levelHeader_ = nullptr;
  QGridLayout* levels_ = nullptr;
  QLabel* meterCount_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QListView* list_ = nullptr;
  MeterListModel* model_ = nullptr;
  QToolButton* closeIcon_ = nullptr;
  QPushButton* close_ = nullptr;
};
