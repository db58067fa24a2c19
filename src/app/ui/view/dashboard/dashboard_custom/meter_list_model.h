#pragma once

#include <QAbstractListModel>

#include "app/data/model/location/space_device.h"

// The details dialog's meters as one flat list: per meter type a heading row ("type (count)")
// followed by one row per device, so thousands of devices cost no widget each.
class MeterListModel : public QAbstractListModel {
  Q_OBJECT
 public:
  enum Role { kIsHeadingRole = Qt::UserRole + 1, kNameRole, kSpaceRole, kPurposeRole };

  explicit MeterListModel(QObject* parent = nullptr);

  void setGroups(const SpaceDevice::Groups& groups);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  struct Entry {
    int group = 0;
    int device = -1;  // -1: the group's heading
  };
  SpaceDevice::Groups groups_;
  QList<Entry> entries_;
};
