#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/home_modules/home_modules_list_model.h"

// Box "HomeModulesBoxV3_<code>" of HomeModulesListModel records; its view: the signed-in user's records with mobile access.
class HomeModulesListModelBox : public RecordBox<HomeModulesListModel> {
 public:
  explicit HomeModulesListModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its id.
  void putData(const Record& record);

  // Selection of the user's view: the last selected record in id order counts.
  bool isModuleSelected() const;
  qint64 getSelectedModule() const;        // 0 when none
  QString getSelectedModuleName() const;   // "" when none
  // Some module of the view has id 0 or an id among the user's module privileges.
  bool isUserGrantedPrivileges() const;

 protected:
  bool isVisible(const HomeModulesListModel& record) const override;
};
