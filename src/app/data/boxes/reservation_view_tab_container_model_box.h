#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/view_tab/reservation_view_tab_container_model.h"

// Box "ReservationViewTabContainerBoxV3_<code>" of ReservationViewTabContainerModel records; its view: the signed-in
// user's records with mobile access.
class ReservationViewTabContainerModelBox : public RecordBox<ReservationViewTabContainerModel> {
 public:
  explicit ReservationViewTabContainerModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its containerId; a favourite mark of the stored record stays (the stored
  // record itself, changed by its holder, is what counts). The file write is not awaited.
  void putData(const Record& record);

  // The containerId of the first section of the view (ascending id) whose moduleId is `moduleId`; 0 when none.
  qint64 getFirstContainerId(qint64 moduleId) const;
  // Marks that section selected and stores it; returns its id, 0 when there is none.
  qint64 selectModuleWithId(qint64 moduleId);
  // Clears and stores every selected section of the view.
  void unselectAllModule();

  // Selection of the user's view: the last selected section in id order counts.
  bool isModuleSelected() const;
  qint64 getSelectedModule() const;  // its containerId, 0 when none
  // The title of the first section of the view with that id; throws std::out_of_range when there is none.
  QString getContainerName(qint64 containerId) const;

 protected:
  bool isVisible(const ReservationViewTabContainerModel& record) const override;
};
