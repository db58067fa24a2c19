#pragma once

// The column count of the report grids and their loading placeholders for a screen width.
inline int columnCountForWidth(int width) {
  if (width >= 1920) return 4;
  if (width >= 1366) return 3;
  if (width >= 1024) return 2;
  return 1;
}
