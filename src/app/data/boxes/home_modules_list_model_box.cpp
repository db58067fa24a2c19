#include "app/data/boxes/home_modules_list_model_box.h"

HomeModulesListModelBox::HomeModulesListModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("HomeModulesBoxV3_"), std::move(preferences)) {}

void HomeModulesListModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = box()->get(idKey(record->id)).as<HomeModulesListModel>(); stored && stored->isFavourite)
      record->isFavourite = true;
  putAt(idKey(record->id), record);
}

bool HomeModulesListModelBox::isVisible(const HomeModulesListModel& record) const {
  return record.userId == storedUserId() && record.mobileAccess == 1;
}
