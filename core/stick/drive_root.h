#pragma once

#include "platform/held_root.h"
#include "platform/mount_facts.h"

#include <filesystem>
#include <string>

namespace kestran {

// Where the folder picker starts outside Windows: the first of
// mountContainerFolders() (platform/drive_folders.h) that exists, else the file
// system root.
std::filesystem::path drivesFolder();

// What the root of a chosen folder is, and so what saving there does.
enum class RootKind {
  // A folder that only holds mount points (mountContainerFolders()): it is no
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
  // The format of the root's file system as the system names it
  // (MountFacts::format); empty where it could not tell.
  FileSystemFormat format;
  // The stick's label and serial number as the system tells them
  // (MountFacts::volume), by which the technician knows it; empty where it
  // tells none.
  VolumeIdentity volume;
};

// Maps a folder chosen by the user to the root the parameter files go to (see
// HeldRoot::openDriveRootOf; a relative path is taken from the current
// folder) and tells which kind of root it is. The root is resolved and opened
// once, here; write through the returned root, never through its path again.
// A folder that does not exist gives an Ordinary root that fails each file
// with the reason, as a save on a vanished stick reports it.
ChosenFolder resolveChosenFolder(const std::filesystem::path &chosen);

}  // namespace kestran
