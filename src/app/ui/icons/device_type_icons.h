#pragma once

#include <QtGlobal>

// The icon font's glyph for a device type id; "info" for 9, 0 and every unknown id.
char32_t deviceTypeIcon(qint64 deviceTypeId);
