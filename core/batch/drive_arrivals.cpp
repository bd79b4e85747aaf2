/*
 * Compares each new list of drives with the one remembered from the look before, matching them by
 * path.
 */
#include "core/batch/drive_arrivals.h"

#include <algorithm>

namespace kestran {

DriveChanges DriveArrivals::update(const std::vector<std::filesystem::path> &now) {
  DriveChanges changes;
  for (const std::filesystem::path &root : known_)
    if (std::find(now.begin(), now.end(), root) == now.end()) changes.gone.push_back(root);
  for (const std::filesystem::path &root : now)
    if (!isPresent(root)) changes.appeared.push_back(root);
  // Replaced last, as both loops above compare against the earlier list.
  known_ = now;
  return changes;
}

bool DriveArrivals::isPresent(const std::filesystem::path &root) const {
  return std::find(known_.begin(), known_.end(), root) != known_.end();
}

}  // namespace kestran
