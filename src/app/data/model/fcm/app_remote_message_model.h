/*
 * Declares the inbox message and its adapter; it has no JSON reader, unlike the notification
 * records.
 */
#pragma once

#include <memory>

#include <QString>
#include <boxstore/value.h>

#include "app/data/model/shared/record_adapter.h"

// A message of the local inbox.
class AppRemoteMessageModel {
 public:
  QString title;
  QString body;
  // A boxstore map, not a JSON object, so the adapter can bind it directly like the other members.
  boxstore::Map data;
  bool isViewed = false;
  bool isFocused = false;
  QString messageId;
};

// Type id 16.
class AppRemoteMessageModelAdapter : public RecordAdapter<AppRemoteMessageModel> {
 public:
  static constexpr int kTypeId = 16;
  AppRemoteMessageModelAdapter();
};
