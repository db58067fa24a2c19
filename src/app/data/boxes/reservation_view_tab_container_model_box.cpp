#include "app/data/boxes/reservation_view_tab_container_model_box.h"

ReservationViewTabContainerModelBox::ReservationViewTabContainerModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("ReservationViewTabContainerBoxV3_"), std::move(preferences)) {}

void ReservationViewTabContainerModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = box()->get(idKey(record->containerId)).as<ReservationViewTabContainerModel>(); stored && stored->isFavourite)
      record->isFavourite = true;
  putAt(idKey(record->containerId), record);
}

bool ReservationViewTabContainerModelBox::isVisible(const ReservationViewTabContainerModel& record) const {
  return record.userId == storedUserId() && record.mobileAccess == 1;
}
