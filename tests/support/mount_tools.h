#pragma once

#include <QString>

// What the tests' own FUSE sticks share (Linux only).

// A system tool's path, also where it lives in an sbin folder that a test
// runner's PATH leaves out; empty when it is not installed.
QString findTool(const QString &name);

// Whether a file system is mounted exactly at `folder`, as the kernel lists
// its mounts (/proc/self/mountinfo).
bool isMountedAt(const QString &folder);

// Why a test cannot mount a FUSE file system here (it needs root and
// /dev/fuse), for a skip that names `what`; empty when it can.
QString whyNoFuseMount(const QString &what);
