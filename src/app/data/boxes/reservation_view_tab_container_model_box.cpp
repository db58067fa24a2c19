/*
 * Keeps sections under their containerId and answers lookups from the view that isVisible limits
 * to the stored user. Selection is a flag on the records themselves: selectModuleWithId sets it on
 * one section and leaves the others as they are, so a caller that wants a single selection runs
 * unselectAllModule first.
 */
#include "app/data/boxes/reservation_view_tab_container_model_box.h"

#include <algorithm>
#include <stdexcept>

ReservationViewTabContainerModelBox::ReservationViewTabContainerModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReservationViewTabContainerBoxV3_"), std::move(preferences)) {}

void ReservationViewTabContainerModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = readableValue(*box(), idKey(record->containerId)).as<ReservationViewTabContainerModel>();
        stored && stored->isFavourite)
      record->isFavourite = true;
  // The mark was set on the caller's own record, so the caller sees it too. An incoming false does
  // not clear a true held by another stored object.
  putAt(idKey(record->containerId), record);
}

qint64 ReservationViewTabContainerModelBox::getFirstContainerId(qint64 moduleId) const {
  for (const Record& record : getIterable())
    if (record->moduleId == moduleId) return record->containerId;
  return 0;
}

qint64 ReservationViewTabContainerModelBox::selectModuleWithId(qint64 moduleId) {
  const qint64 id = getFirstContainerId(moduleId);
  // 0 means not found, so a module with no section in the view causes no write.
  if (id == 0) return 0;
  for (const Record& record : getIterable())
    if (record->containerId == id) {
      record->isSelected = true;
      putData(record);
    }
  return id;
}

void ReservationViewTabContainerModelBox::unselectAllModule() {
  // Hands the base class the write to use, so a cleared section keeps its key and favourite mark
  // like any other.
  unselectAll([this](const Record& record) { putData(record); });
}

bool ReservationViewTabContainerModelBox::isVisible(const ReservationViewTabContainerModel& record) const {
  // Only the value 1 grants access; any other number hides the record.
  return record.userId == storedUserId() && record.mobileAccess == 1;
}

bool ReservationViewTabContainerModelBox::isModuleSelected() const {
  const QList<Record> view = getIterable();
  return std::any_of(view.cbegin(), view.cend(), [](const Record& record) { return record->isSelected; });
}

qint64 ReservationViewTabContainerModelBox::getSelectedModule() const {
  const QList<Record> view = getIterable();
  // Read from the end: with sections 3 and 8 both selected, the answer is 8.
  for (auto it = view.crbegin(); it != view.crend(); ++it)
    if ((*it)->isSelected) return (*it)->containerId;
  return 0;
}

QString ReservationViewTabContainerModelBox::getContainerName(qint64 containerId) const {
  for (const Record& record : getIterable())
    if (record->containerId == containerId) return record->title;
  // Another user's section, or one without mobile access, also ends here, as only the view is
  // searched.
  throw std::out_of_range("No element: no section " + std::to_string(containerId) + " in the user's view.");
}
