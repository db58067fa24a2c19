/*
 * Keeps the home modules together with their favourite and selected marks, which are fields of the
 * records themselves. Selection is therefore never held apart: each question about it scans the
 * user's view again, and each change goes through putData to reach the box.
 */
#include "app/data/boxes/home_modules_list_model_box.h"

#include <algorithm>

#include <QSet>

#include "app/data/boxes/user_module_privilege_model_box.h"
#include "reactive/container.h"

namespace {
// The last selected record of the view, null when none.
std::shared_ptr<HomeModulesListModel> lastSelected(const QList<std::shared_ptr<HomeModulesListModel>>& view) {
  // The view is in key order, so walking backwards lets the highest key win: with 3 and 7 both
  // selected, 7 is returned.
  for (auto it = view.crbegin(); it != view.crend(); ++it)
    if ((*it)->isSelected) return *it;
  return nullptr;
}
}  // namespace

HomeModulesListModelBox::HomeModulesListModelBox(std::shared_ptr<MyPreferences> preferences)
    : RecordBox(QStringLiteral("HomeModulesBoxV3_"), std::move(preferences)) {}

// On a closed box the lookup is skipped and putAt throws.
void HomeModulesListModelBox::putData(const Record& record) {
  // A page or module the user marked keeps its mark when the server sends it again.
  if (isOpen())
    if (const Record stored = readableValue(*box(), idKey(record->id)).as<HomeModulesListModel>();
        stored && stored->isFavourite)
      record->isFavourite = true;
  putAt(idKey(record->id), record);
}

// Other selected records stay selected; call unselectAllModule first for a single selection, or
// choosing 3 while 7 is marked still reports 7.
void HomeModulesListModelBox::selectModule(const Record& record) {
  record->isSelected = true;
  putData(record);
}

void HomeModulesListModelBox::unselectAllModule() {
  unselectAll([this](const Record& record) { putData(record); });
}

bool HomeModulesListModelBox::isVisible(const HomeModulesListModel& record) const {
  return record.userId == storedUserId() && record.mobileAccess == 1;
}

bool HomeModulesListModelBox::isModuleSelected() const { return lastSelected(getIterable()) != nullptr; }

qint64 HomeModulesListModelBox::getSelectedModule() const {
  const Record selected = lastSelected(getIterable());
  return selected ? selected->id : 0;
}

QString HomeModulesListModelBox::getSelectedModuleName() const {
  const Record selected = lastSelected(getIterable());
  return selected ? selected->name : QString();
}

bool HomeModulesListModelBox::isUserGrantedPrivileges() const {
  const QList<Record> modules = getIterable();
  if (modules.isEmpty()) return false;
  // Seeding with 0 lets a module with id 0 pass without a privilege; privileges 5 and 9 give {0,
  // 5, 9}, so modules 4 and 9 yield true.
  QSet<qint64> privileged{0};
  for (const auto& privilege : reactive::Container::instance().find<UserModulePrivilegeModelBox>()->getIterable())
    privileged.insert(privilege->moduleId);
  return std::any_of(modules.cbegin(), modules.cend(), [&](const Record& m) { return privileged.contains(m->id); });
}
