#pragma once

#include <QString>

#include <vector>

// One entry of the program's release history. Dates are display texts
// ("26 FEB 2024") and are never parsed.
struct ReleaseNotes {
  QString version;
  QString date;
  QString note;
};

// The release history, newest first; built on first use and never changed.
const std::vector<ReleaseNotes>& releaseNotes();
