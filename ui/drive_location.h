#pragma once

// The conversions between Qt's paths and the file API's (toFilesystemPath,
// toDisplayedPath) are the system's business.
#include "platform/path_text.h"

class QFileDialog;

namespace kestran {

// Points the folder picker at the place that lists the computer's drives:
// This PC on Windows; elsewhere DrivesFolder(), where removable drives are
// mounted.
void pointPickerAtDrives(QFileDialog &picker);

}  // namespace kestran
