#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace pdf {

// Sorts `values` stably by merging the ascending runs they already come in: a page's glyphs come
// line by line, each line in order, so a block's lines sort in a few passes rather than afresh.
// Values in no useful order (more runs than an eighth of them) go to a plain stable sort.
template <typename T, typename Less>
void sortRuns(std::vector<T>& values, Less less) {
  std::vector<size_t> ends;
  for (size_t i = 1; i < values.size(); ++i)
    if (less(values[i], values[i - 1])) ends.push_back(i);
  if (ends.empty()) return;
  if (ends.size() > values.size() / 8) {
    std::stable_sort(values.begin(), values.end(), less);
    return;
  }
  ends.push_back(values.size());
  std::vector<T> merged(values.size());
  // Each pass merges runs two by two, halving them; the last of an odd count is copied as it is.
  while (ends.size() > 1) {
    size_t from = 0, kept = 0;
    for (size_t r = 0; r < ends.size(); r += 2) {
      const size_t middle = ends[r], end = r + 1 < ends.size() ? ends[r + 1] : middle;
      const auto at = [&](size_t k) { return values.begin() + std::ptrdiff_t(k); };
      std::merge(at(from), at(middle), at(middle), at(end), merged.begin() + std::ptrdiff_t(from), less);
      ends[kept++] = end;
      from = end;
    }
    ends.resize(kept);
    std::swap(values, merged);
  }
}

template <typename T>
void sortRuns(std::vector<T>& values) {
  sortRuns(values, [](const T& a, const T& b) { return a < b; });
}

}  // namespace pdf
