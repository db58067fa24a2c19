#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/home_modules/home_modules_list_model.h"

// Box "HomeModulesBoxV3_<code>" of HomeModulesListModel records; its view: the signed-in user's records with mobile
// access.
class HomeModulesListModelBox : public RecordBox<HomeModulesListModel> {
 public:
  explicit HomeModulesListModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its id; a favourite mark of the stored record stays (the stored
  // record itself, changed by its holder, is what counts). The file write is not awaited.
  void putData(const Record& record);

  // Marks `record` selected and stores it.
  void selectModule(const Record& record);
  // Clears and stores every selected record of the user's view.
  void unselectAllModule();

  // Selection of the user's view: the last selected record in id order counts.
  bool isModuleSelected() const;
  qint64 getSelectedModule() const;       // 0 when none
  QString getSelectedModuleName() const;  // "" when none
  // Some module of the view has id 0 or an id among the user's module privileges.
  bool isUserGrantedPrivileges() const;

 protected:
  bool isVisible(const HomeModulesListModel& record) const override;
};
