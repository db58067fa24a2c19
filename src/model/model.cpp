/*
 * Creates the gallery's single model on first use and keeps its list of listeners.
 */
#include "model/model.h"

#include "sample_list.h"

SampleModel& SampleModel::instance() {
  static SampleModel model;
  return model;
}

SampleModel::SampleModel() {
  // The registry is built and dropped: nothing looks a sample up by key.
  (void)getSampleWidget();
  listeners_.clear();
  displayedControls.clear();
  categoryList();
  controls = controlList();
  routes();
  // Runs after `controls` is assigned, since it copies that list's elements.
  displayedControls.append(controls);
}

void SampleModel::addListener(const Listener& listener) {
  if (!listeners_.contains(listener)) listeners_.append(listener);
}

// Removing a listener that was never added changes nothing.
void SampleModel::removeListener(const Listener& listener) { listeners_.removeOne(listener); }

QList<SampleRoute>& SampleModel::routes() {
  static QList<SampleRoute> list;
  return list;
}

QList<WidgetCategory>& SampleModel::categoryList() {
  static QList<WidgetCategory> list;
  return list;
}

QList<Control>& SampleModel::controlList() {
  static QList<Control> list;
  return list;
}
