#include "support/other_save.h"

// Windows locks a save with one named mutex per volume: there is no part of
// it to take alone, and no lock file.
std::shared_ptr<void> takeSaveLockPart(const QString &, OtherSave::Locks, QString &failure) {
  failure = QStringLiteral("Windows has a single save lock, a named mutex, with no parts");
  return nullptr;
}

QString saveLockFileIn(const QString &, const QString &) { return {}; }
