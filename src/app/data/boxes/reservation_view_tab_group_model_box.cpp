/*
 * Stores pages under their groupId, while the first-page lookup and the selection start from the
 * containerId of the section that holds them. Reads go through the user's view, and changes to a
 * selection are written back with putData, which also carries a stored favourite mark over.
 * Selecting adds to what is already selected until unselectAllModule clears it.
 */
#include "app/data/boxes/reservation_view_tab_group_model_box.h"

#include <algorithm>
#include <stdexcept>

ReservationViewTabGroupModelBox::ReservationViewTabGroupModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReservationViewTabGroupBoxV3_"), std::move(preferences)) {}

void ReservationViewTabGroupModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = readableValue(*box(), idKey(record->groupId)).as<ReservationViewTabGroupModel>();
        stored && stored->isFavourite)
      record->isFavourite = true;
  putAt(idKey(record->groupId), record);
}

qint64 ReservationViewTabGroupModelBox::getFirstGroupId(qint64 containerId) const {
  // The view ascends by id, so for container 5 with pages 11 and 14 the answer is 11.
  for (const Record& record : getIterable())
    if (record->containerId == containerId) return record->groupId;
  return 0;
}

// Takes a section's id but returns a page's id; the two must not be mixed up by the caller.
qint64 ReservationViewTabGroupModelBox::selectModuleWithId(qint64 containerId) {
  const qint64 id = getFirstGroupId(containerId);
  if (id == 0) return 0;
  for (const Record& record : getIterable())
    if (record->groupId == id) {
      // The flag must be set before putData, which stores the record as it stands.
      record->isSelected = true;
      putData(record);
    }
  return id;
}

void ReservationViewTabGroupModelBox::unselectAllModule() {
  unselectAll([this](const Record& record) { putData(record); });
}

bool ReservationViewTabGroupModelBox::isVisible(const ReservationViewTabGroupModel& record) const {
  return record.userId == storedUserId() && record.mobileAccess == 1;
}

bool ReservationViewTabGroupModelBox::isModuleSelected() const {
  // Both iterators have to come from the same list, so the view is kept in a local.
  const QList<Record> view = getIterable();
  return std::any_of(view.cbegin(), view.cend(), [](const Record& record) { return record->isSelected; });
}

qint64 ReservationViewTabGroupModelBox::getSelectedModule() const {
  const QList<Record> view = getIterable();
  // The first hit from the end is the highest selected id, whichever page was selected most
  // recently.
  for (auto it = view.crbegin(); it != view.crend(); ++it)
    if ((*it)->isSelected) return (*it)->groupId;
  return 0;
}

QString ReservationViewTabGroupModelBox::getGroupTitle(qint64 groupId) const {
  for (const Record& record : getIterable())
    if (record->groupId == groupId) return record->title;
  throw std::out_of_range("No element: no page " + std::to_string(groupId) + " in the user's view.");
}
