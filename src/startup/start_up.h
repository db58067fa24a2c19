#pragma once

#include <QString>

inline constexpr const char* kAppVersion = "2.4.16";

// a.b.c -> a * 100000 + b * 1000 + c; parts beyond the third are ignored and a part
// that is not a number counts as 0.
qint64 getExtendedVersionNumber(const QString& version);

// Everything before the first window, in its fixed order: HTTP settings, push messaging
// (phones only), preferences
// and the version gate (desktop only), the two store wrappers, the box wrappers, the
// box store with its adapters, the per-server boxes of a chosen server, the globals,
// the settings box, and the theme and locale holders. Throws on a failure the user
// must be told about.
void startUp();

// Phones: the push client registered by the platform gets the background handler, and the
// user is asked for the permission to receive messages. Nothing without a push client.
void startPushMessaging();

// Phones ask for the display mode with the highest refresh rate; nothing to do elsewhere.
void setOptimalDisplayMode();
