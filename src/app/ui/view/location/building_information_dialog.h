#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <memory>

#include "app/data/model/location/building.h"
#include "app/ui/view/location/drill_down_dialog.h"

class BuildingMapController;
class QLineEdit;
class QTableWidget;

// The free-form facts the server keeps about a building, with a search over their names.
class BuildingInformationDialog : public DrillDownDialog {
  Q_OBJECT
 public:
  using Entry = QPair<QString, QString>;  // the key as shown, the value's text

  BuildingInformationDialog(const Building& building, QWidget* anyWidgetOfWindow);

  // First character upper-cased, the rest lower-cased; a text empty or only blanks unchanged.
  static QString capitalize(const QString& text);
  // The key with "_" as blanks, capitalised.
  static QString keyLabel(const QString& key);
  // The entries whose shown key contains the capitalised search text; all for an empty one.
  static QList<Entry> filteredData(const QList<Entry>& entries, const QString& searchText);

  const Building building;

 private:
  void showEntries(const QList<Entry>& entries);
  void applySearch();

  std::shared_ptr<BuildingMapController> controller_;
  QString searchText_;
  QList<Entry> entries_;
  QTableWidget* table_ = nullptr;
};
