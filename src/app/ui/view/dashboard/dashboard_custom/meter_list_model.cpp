/*
 * Flattens grouped devices into rows by storing index pairs into groups_; data follows a pair back
 * to its group and device.
 */
#include "app/ui/view/dashboard/dashboard_custom/meter_list_model.h"

MeterListModel::MeterListModel(QObject* parent) : QAbstractListModel(parent) {}

// Both members change inside one reset, because entries_ is valid only for the groups it was built
// from. Groups of two and zero devices give four rows: {0,-1}, {0,0}, {0,1}, {1,-1}.
void MeterListModel::setGroups(const SpaceDevice::Groups& groups) {
  beginResetModel();
  groups_ = groups;
  entries_.clear();
  for (int g = 0; g < int(groups_.size()); ++g) {
    entries_.append({g, -1});
    for (int d = 0; d < groups_[std::size_t(g)].second.size(); ++d) entries_.append({g, d});
  }
  endResetModel();
}

int MeterListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(entries_.size()); }

QVariant MeterListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= entries_.size()) return {};
  const Entry& entry = entries_.at(index.row());
  const auto& [type, devices] = groups_[std::size_t(entry.group)];
  // Answered for both kinds of row, before headings return empty for other roles.
  if (role == kIsHeadingRole) return entry.device < 0;
  if (entry.device < 0) {
    if (role == Qt::DisplayRole) return QStringLiteral("%1 (%2)").arg(type).arg(devices.size());
    return {};
  }
  const Device& device = devices.at(entry.device);
  switch (role) {
    case Qt::DisplayRole:
    case kNameRole: return device.dpName;
    case kSpaceRole: return device.percentage;
    case kPurposeRole: return device.purposeName;
    default: return {};
  }
}
