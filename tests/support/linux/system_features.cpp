#include "support/system_features.h"

// Linux has all that the tests ask for.
std::span<const LackedFeature> lackedFeatures() { return {}; }
