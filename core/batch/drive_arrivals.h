#pragma once

#include <filesystem>
#include <vector>

namespace kestran {

// What changed among the drives between two looks.
struct DriveChanges {
  std::vector<std::filesystem::path> appeared;  // in the order the system lists them
  std::vector<std::filesystem::path> gone;
};

// The drives a batch has seen, so that each look tells which drives are new
// and which went away. A drive that goes away and comes back is new again.
class DriveArrivals {
 public:
  explicit DriveArrivals(std::vector<std::filesystem::path> present) : known_(std::move(present)) {}
  DriveChanges update(const std::vector<std::filesystem::path> &now);
  bool isPresent(const std::filesystem::path &root) const;

 private:
  std::vector<std::filesystem::path> known_;
};

}  // namespace kestran
