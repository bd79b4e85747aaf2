#pragma once

#include "export/held_root.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kestran {

// For a path that starts with a drive letter and a colon ("E:\Music\2020"),
// the drive prefix: everything up to and including the character after the
// colon ("E:\"). Other paths have no drive prefix.
std::optional<std::string> DrivePrefix(std::string_view path);
std::optional<std::filesystem::path> DrivePrefixOf(const std::filesystem::path &path);

// Outside Windows, the folders in which removable drives get their mount
// points, in the order the folder picker prefers them as its start folder:
// /run/media/$USER, /media/$USER, /media, /run/media, and /Volumes on macOS.
// None of them is a drive. Empty on Windows, whose drives are listed by the
// This PC folder, which has no path.
std::vector<std::filesystem::path> MountContainerFolders();

// Where the folder picker starts outside Windows: the first of
// MountContainerFolders() that exists, else the file system root.
std::filesystem::path DrivesFolder();

// What the root of a chosen folder is, and so what saving there does.
enum class RootKind {
  // A folder that only holds mount points (MountContainerFolders()): it is no
  // drive and nothing is written.
  MountContainer,
  // A file system that is a view of the kernel or of the devices (/proc,
  // /sys, /dev): no disk at all, and nothing is written.
  VirtualFileSystem,
  // The root of the computer's own system disk (the file system of "/" or of
  // the user's home folder; on Windows the drive of Windows or of the user's
  // profile), or one of the running system's own mount points (/boot, /run,
  // /dev/shm, ...): the user is asked before anything is written there. An
  // empty mount point whose stick was pulled out ends up here too.
  SystemDisk,
  // Any other root, such as a USB stick's: written without a question.
  Ordinary,
};

struct ChosenFolder {
  RootKind kind = RootKind::MountContainer;
  // The root the parameter files go to, held open; holds nothing for a
  // MountContainer.
  HeldRoot root;
  // The folder as chosen, absolute and without "." or ".." steps, for
  // telling the user which folder mapped to which root.
  std::filesystem::path shown;
  // The type of the root's file system where the system names it
  // ("devtmpfs"), for messages.
  std::string fileSystemType;
};

// Maps a folder chosen by the user to the root the parameter files go to (see
// HeldRoot::OpenDriveRootOf; a relative path is taken from the current
// folder) and tells which kind of root it is. The root is resolved and opened
// once, here; write through the returned root, never through its path again.
// A folder that does not exist gives an Ordinary root that fails each file
// with the reason, as a save on a vanished stick reports it.
ChosenFolder ResolveChosenFolder(const std::filesystem::path &chosen);

}  // namespace kestran
