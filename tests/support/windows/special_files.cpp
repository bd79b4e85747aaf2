#include "support/special_files.h"

#include <QDir>

#include <windows.h>

#include <string>

QString makeFileLink(const QString &target, const QString &link) {
  const DWORD allowUnprivileged = 0x2;  // SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE
  const std::wstring linkName = QDir::toNativeSeparators(link).toStdWString();
  if (!CreateSymbolicLinkW(linkName.c_str(),
                           QDir::toNativeSeparators(target).toStdWString().c_str(),
                           allowUnprivileged))
    return QStringLiteral(
               "CreateSymbolicLinkW failed with error %1 (it needs Developer Mode "
               "or the right to create symbolic links)")
        .arg(GetLastError());
  const DWORD attributes = GetFileAttributesW(linkName.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
    return QStringLiteral(
        "CreateSymbolicLinkW reported success but left no reparse point "
        "(as Wine does)");
  return {};
}

// Windows keeps no FIFOs in a file system (its named pipes have a namespace
// of their own, \\.\pipe\): none is made, and there is none to read.
bool makeFifo(const QString &) { return false; }

FifoReader::FifoReader(const QString &) {}

FifoReader::~FifoReader() = default;

bool FifoReader::heardAnything() const { return false; }

bool makeSocketFile(const QString &) { return false; }

bool makeDeviceNode(const QString &) { return false; }
