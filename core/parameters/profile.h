#pragma once

#include <string>
#include <string_view>

namespace kestran {

// A profile (1-99) is not a stored table but a rule: profile p names its
// service "TV ZEK p", uses the Service ID p and the TS ID p + 2209.
inline constexpr std::string_view ServiceNamePrefix = "TV ZEK ";
inline constexpr int TsIdBase = 2209;

struct ProfileParameters {
  std::string serviceName;
  std::string tsId;
  std::string serviceId;
};

ProfileParameters deriveProfile(int profile);

}  // namespace kestran
