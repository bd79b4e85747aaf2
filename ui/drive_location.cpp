#include "ui/drive_location.h"

#include "core/stick/drive_root.h"
#include "platform/desktop.h"

#include <QFileDialog>
#include <QUrl>

namespace kestran {

void pointPickerAtDrives(QFileDialog &picker) {
  if (const std::optional<std::string> place = drivesPlaceAddress())
    picker.setDirectoryUrl(QUrl(QString::fromStdString(*place)));
  else
    picker.setDirectory(toDisplayedPath(drivesFolder()));
}

}  // namespace kestran
