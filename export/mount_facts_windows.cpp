// Mount facts on Windows: a drive root is never a view of the kernel, and the
// system's own drives (of Windows, of the user's profile) are found by their
// volume instead (drive_root.cpp).
#include "export/mount_facts.h"

namespace kestran {

MountFacts MountFactsOf(const std::filesystem::path &) { return {}; }

}  // namespace kestran
