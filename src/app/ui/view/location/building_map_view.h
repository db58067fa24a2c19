#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

#include "platform/map_view.h"

class AppBar;
class Building;
class BuildingMapController;
class QCompleter;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStringListModel;
class QToolButton;
class QVariantAnimation;

namespace reactive {
class Page;
}

// The building map screen: a turning globe until the list is loaded (its error's text if the
// load failed), then the map with the search bar on top; the map-type button and the three
// level buttons float over it at all times.
class BuildingMapView : public QWidget {
  Q_OBJECT
 public:
  using MapViewFactory = std::function<platform::MapView*()>;

  // `makeMapView` builds the map once the list is loaded; our desktop map by default.
  BuildingMapView(reactive::Page* page, std::shared_ptr<BuildingMapController> controller,
                  MapViewFactory makeMapView = {}, QWidget* parent = nullptr);
  ~BuildingMapView() override;

  platform::MapView* mapView() const { return map_; }
  QLineEdit* searchField() const { return search_; }
  QToolButton* clearButton() const { return clear_; }
  QCompleter* completer() const { return completer_; }
  // The suggestions for a typed text: names containing it regardless of case, sorted, at most 5.
  QStringList suggestionsFor(const QString& typed) const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void buildLoadingStack();
  void buildSearchBar();
  void buildLayersButton();
  void buildLevelButtons();
  void bindController();
  void showBody();
  void buildMap();
  void placeOverlays();
  void refreshButtons();
  void fadeClearButton(bool visible);
  void openSuggestions(const QList<Building>& matches);
  void openBuildingDialog(const Building& building);
  void openDrawer();

  std::shared_ptr<BuildingMapController> controller_;
  MapViewFactory makeMapView_;
  AppBar* appBar_ = nullptr;
  QWidget* body_;
  QStackedWidget* stack_;
  QWidget* globe_;
  QVariantAnimation* turn_;
  QLabel* error_;
  QWidget* mapHolder_;
  QPointer<platform::MapView> map_;
  QWidget* searchBar_;
  QLineEdit* search_;
  QToolButton* clear_;
  QCompleter* completer_;
  QStringListModel* suggestions_;
  QVariantAnimation* clearFade_;
  QPushButton* layers_;
  QLabel* layersType_;
  QWidget* levels_;
  QLabel* buildingsCount_;
  QLabel* citiesCount_;
  QLabel* countriesCount_;
};
