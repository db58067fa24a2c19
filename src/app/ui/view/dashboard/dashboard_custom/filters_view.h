#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>

class DashboardController;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;

// The dashboard's filter panel: the "Filters" heading, one drop-down per filter (building,
// property, tower, floor, room, building part, general distribution) and the "Submit" and
// "Details" buttons. A drop-down of fewer than two entries is disabled (the building's never);
// the row labels show only on windows wider than 1600 logical pixels.
class DashboardFilters : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kLabelWidthLimit = 1600;
  enum Row { kBuilding, kProperty, kTower, kFloor, kRoom, kBuildingPart, kGeneralDistribution, kRowCount };

  explicit DashboardFilters(std::shared_ptr<DashboardController> controller, QWidget* parent = nullptr);
  ~DashboardFilters() override;

  QComboBox* comboBox(Row row) const { return rows_[row].combo; }
  QLabel* label(Row row) const { return rows_[row].label; }
  QPushButton* submitButton() const { return submit_; }
  QPushButton* detailsButton() const { return details_; }
  // The details dialog while it is open.
  QWidget* detailsDialog() const { return dialog_; }
  // The glyph of a row's icon (also used by the details dialog).
  static char32_t iconOf(Row row);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QFrame* buildHeading();
  QWidget* buildTable();
  struct RowWidgets {
    QLabel* icon = nullptr;
    QLabel* label = nullptr;
    QComboBox* combo = nullptr;
    // The entries' names and ids, the index of the selection (-1: not among them) and the
    // choice of an index (-1: an empty record).
    std::function<QStringList()> names;
    std::function<int()> selectedIndex;
    std::function<void(int)> choose;
  };

  template <class List, class Selection, class Name, class Id>
  void bindRow(Row row, List& list, Selection& selection, Name name, Id id);
  void refreshRow(Row row);
  void updateLabels();
  void paintIcons();
  void openDetails();

  std::shared_ptr<DashboardController> controller_;
  std::array<RowWidgets, kRowCount> rows_{};
  QLabel* headingIcon_ = nullptr;
  QPushButton* submit_ = nullptr;
  QPushButton* details_ = nullptr;
  QPointer<QWidget> dialog_;
  QPointer<QWidget> watchedWindow_;
};
