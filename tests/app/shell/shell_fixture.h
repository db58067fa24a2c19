#pragma once

#include <QString>

#include "../startup/start_up_fixture.h"

// Start-up in a temporary home, and the user's records of one chosen server.
class ShellFixture : public StartUpFixture {
 protected:
  static constexpr qint64 kUser = 7;

  void SetUp() override;

  // Server chosen (its boxes open), optionally signed in as kUser.
  static void chooseServer(bool signedIn);
  static void addModule(qint64 id, const QString& name, bool selected = false, qint64 userId = kUser);
  static void addPrivilege(qint64 moduleId);
  static void addSection(qint64 containerId, qint64 moduleId, const QString& title, bool selected = false,
                         qint64 userId = kUser);
  static void addPage(qint64 groupId, qint64 containerId, const QString& title, bool selected = false,
                      qint64 userId = kUser);
};
