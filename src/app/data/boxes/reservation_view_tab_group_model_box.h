#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

// Box "ReservationViewTabGroupBoxV3_<code>" of ReservationViewTabGroupModel records; its view: the signed-in user's records with mobile access.
class ReservationViewTabGroupModelBox : public RecordBox<ReservationViewTabGroupModel> {
 public:
  explicit ReservationViewTabGroupModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its groupId.
  void putData(const Record& record);

 protected:
  bool isVisible(const ReservationViewTabGroupModel& record) const override;
};
