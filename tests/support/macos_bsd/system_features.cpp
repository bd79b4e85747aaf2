/*
 * Hands the tests a fixed table of what this platform lacks, each with its reason; macOS has one
 * entry more.
 */
#include "support/system_features.h"

namespace {

const LackedFeature Lacked[] = {
    {SystemFeature::MountNamespaces, "mount namespaces (unshare) are Linux's alone"},
#ifdef __APPLE__
    {SystemFeature::DisplayServers,
     "macOS's window system is the desktop session's own: no display server to be missing"},
#endif
};

}  // namespace

std::span<const LackedFeature> lackedFeatures() { return Lacked; }
