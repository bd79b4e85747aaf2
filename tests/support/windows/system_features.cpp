#include "support/system_features.h"

namespace {

const LackedFeature Lacked[] = {
    {SystemFeature::Fifos, "Windows keeps no FIFOs in a file system"},
    {SystemFeature::KernelViews, "Windows shows no view of the kernel as a drive"},
    {SystemFeature::ControlCharactersInNames, "Windows folder names hold no control characters"},
    {SystemFeature::NamesThatAreNoText,
     "Windows folder names are UTF-16: each is UTF-8 text in the JSON"},
    {SystemFeature::DriveFolders,
     "Windows gives drives letters: no folder holds the mount points of drives"},
    {SystemFeature::CompletionShells, "the completions are for the shells of Linux"},
    {SystemFeature::HomeOnAStick,
     "stands a tmpfs in for the home folder's disk; Windows' system disk is its own drive"},
    {SystemFeature::FolderLinksBetweenSticks,
     "needs two tmpfs sticks at once and a folder link made with QFile::link, which makes a "
     "shortcut on Windows"},
    {SystemFeature::BrokenPipeSignal,
     "a broken pipe on standard output is a POSIX signal (SIGPIPE); Windows has none"},
    {SystemFeature::MountNamespaces, "mount namespaces (unshare) are Linux's alone"},
    {SystemFeature::DisplayServers,
     "Windows' window system is the desktop session's own: no display server to be missing"},
};

}  // namespace

std::span<const LackedFeature> lackedFeatures() { return Lacked; }
