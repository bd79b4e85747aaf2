#include "support/system_features.h"

namespace {

const LackedFeature Lacked[] = {
    {SystemFeature::MountNamespaces, "mount namespaces (unshare) are Linux's alone"},
};

}  // namespace

std::span<const LackedFeature> lackedFeatures() { return Lacked; }
