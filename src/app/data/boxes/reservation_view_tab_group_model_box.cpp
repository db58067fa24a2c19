#include "app/data/boxes/reservation_view_tab_group_model_box.h"

ReservationViewTabGroupModelBox::ReservationViewTabGroupModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReservationViewTabGroupBoxV3_"), std::move(preferences)) {}

void ReservationViewTabGroupModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = box()->get(idKey(record->groupId)).as<ReservationViewTabGroupModel>(); stored && stored->isFavourite)
      record->isFavourite = true;
  putAt(idKey(record->groupId), record);
}

bool ReservationViewTabGroupModelBox::isVisible(const ReservationViewTabGroupModel& record) const {
  return record.userId == storedUserId() && record.mobileAccess == 1;
}
