#pragma once

#include "app/data/boxes/record_box.h"
#include "app/data/model/home_modules/home_modules_list_model.h"

// Box "HomeModulesBoxV3_<code>" of HomeModulesListModel records; its view: the signed-in user's records with mobile access.
class HomeModulesListModelBox : public RecordBox<HomeModulesListModel> {
 public:
  explicit HomeModulesListModelBox(std::shared_ptr<MyPreferences> preferences);

  // Writes the record under its id.
  void putData(const Record& record);

 protected:
  bool isVisible(const HomeModulesListModel& record) const override;
};
