/*
 * Derives a profile's values by rule, without a range check: 5 gives "TV ZEK 5", "2214" and "5".
 */
#include "core/parameters/profile.h"

namespace kestran {

ProfileParameters deriveProfile(int profile) {
  return {std::string(ServiceNamePrefix) + std::to_string(profile),
          std::to_string(profile + TsIdBase), std::to_string(profile)};
}

}  // namespace kestran
