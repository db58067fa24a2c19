/*
 * Describes the inbox message to RecordAdapter as six numbered fields.
 */
#include "app/data/model/fcm/app_remote_message_model.h"

// All six are declared with requiredField, so none has the default handling that other adapters
// give their later fields. Each number belongs to its member, whatever the order of the lines.
AppRemoteMessageModelAdapter::AppRemoteMessageModelAdapter()
    : RecordAdapter(kTypeId, "AppRemoteMessageModel",
                    {
                        requiredField(0, "title", &AppRemoteMessageModel::title),
                        requiredField(1, "body", &AppRemoteMessageModel::body),
                        requiredField(2, "data", &AppRemoteMessageModel::data),
                        requiredField(3, "isViewed", &AppRemoteMessageModel::isViewed),
                        requiredField(4, "isFocused", &AppRemoteMessageModel::isFocused),
                        requiredField(5, "messageId", &AppRemoteMessageModel::messageId),
                    }) {}
