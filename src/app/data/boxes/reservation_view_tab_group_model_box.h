#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/view_tab/reservation_view_tab_group_model.h"

// Box "ReservationViewTabGroupBoxV3_<code>" of ReservationViewTabGroupModel records; its view: the signed-in user's
// records with mobile access.
class ReservationViewTabGroupModelBox : public RecordBox<ReservationViewTabGroupModel> {
 public:
  explicit ReservationViewTabGroupModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its groupId; a favourite mark of the stored record stays (the stored
  // record itself, changed by its holder, is what counts). The file write is not awaited.
  void putData(const Record& record);

  // The groupId of the first page of the view (ascending id) whose containerId is `containerId`; 0 when none.
  qint64 getFirstGroupId(qint64 containerId) const;
  // Marks that page selected and stores it; returns its id, 0 when there is none.
  qint64 selectModuleWithId(qint64 containerId);
  // Clears and stores every selected page of the view.
  void unselectAllModule();

  // Selection of the user's view: the last selected page in id order counts.
  bool isModuleSelected() const;
  qint64 getSelectedModule() const;  // its groupId, 0 when none
  // The title of the first page of the view with that id; throws std::out_of_range when there is none.
  QString getGroupTitle(qint64 groupId) const;

 protected:
  bool isVisible(const ReservationViewTabGroupModel& record) const override;
};
