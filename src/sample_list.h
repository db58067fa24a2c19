#pragma once

#include <memory>
#include <utility>
#include <vector>

#include <QString>

class SampleView;

// Makes a new sample view with the given key; the caller owns it.
using SampleViewBuilder = std::unique_ptr<SampleView> (*)(const QString& key);
using SampleWidgetEntry = std::pair<QString, SampleViewBuilder>;

// The sample registry: every gallery sample by key, in the gallery's order. Each call builds a new
// list; building it makes no view.
std::vector<SampleWidgetEntry> getSampleWidget();
