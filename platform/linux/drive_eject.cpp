// Linux: the drive is ejected through UDisks on the system bus, as the
// desktop's file managers and GNOME Disks do, so the user's own rights
// (polkit) decide and the stick is left exactly as "eject" there leaves it.
#include "platform/drive_eject.h"

#include "platform/linux/udisks_objects.h"
#include "platform/path_form.h"

#include <QByteArrayList>
#include <QDBusArgument>
#include <QDBusMessage>

#include <optional>
#include <system_error>

namespace kestran {
namespace {

const QString FilesystemInterface = QStringLiteral("org.freedesktop.UDisks2.Filesystem");
const QString DriveInterface = QStringLiteral("org.freedesktop.UDisks2.Drive");
const QString NoDrive = QStringLiteral("/");

// Unmounting flushes the stick and may wait for the user to authenticate.
constexpr int UnmountTimeoutMs = 120'000;
constexpr int QueryTimeoutMs = 10'000;

struct Located {
  QString block;  // object path of the block device; empty when none is mounted there
  QString drive;  // object path of its drive, "/" for devices without one (loop devices)
  bool canPowerOff = false;
};

struct Answer {
  std::optional<Located> located;
  EjectOutcome failure;  // when located is empty
};

EjectOutcome outcomeOf(const QDBusError &error) {
  const QString name = error.name();
  const std::string detail = error.message().toStdString();
  if (name == QLatin1String("org.freedesktop.UDisks2.Error.DeviceBusy"))
    return {EjectResult::Busy, detail};
  if (name.startsWith(QLatin1String("org.freedesktop.UDisks2.Error.NotAuthorized")) ||
      error.type() == QDBusError::AccessDenied)
    return {EjectResult::NotAllowed, detail};
  // No bus, or UDisks neither running nor startable. A timeout is not one of
  // these: the service is there but did not finish.
  const bool noService = error.type() == QDBusError::ServiceUnknown ||
                         error.type() == QDBusError::NoServer ||
                         error.type() == QDBusError::Disconnected ||
                         name.startsWith(QLatin1String("org.freedesktop.DBus.Error.Spawn."));
  return {noService ? EjectResult::NoService : EjectResult::Failed, detail};
}

// Mount points arrive as NUL-terminated byte strings.
QByteArrayList mountPoints(const QVariant &value) {
  QByteArrayList points;
  if (value.canConvert<QDBusArgument>()) value.value<QDBusArgument>() >> points;
  for (QByteArray &point : points)
    if (point.endsWith('\0')) point.chop(1);
  return points;
}

bool sameFolder(const std::filesystem::path &a, const std::filesystem::path &b) {
  if (a.lexically_normal() == b.lexically_normal()) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error);
}

Answer locate(const QDBusConnection &bus, const std::filesystem::path &root) {
  if (!bus.isConnected())
    return {std::nullopt, {EjectResult::NoService, bus.lastError().message().toStdString()}};

  const UdisksAnswer answer = udisksObjects(bus, QueryTimeoutMs);
  if (!answer.objects) return {std::nullopt, outcomeOf(answer.error)};
  const UdisksObjects &objects = *answer.objects;

  const std::filesystem::path wanted = withoutTrailingSeparator(root);
  for (auto object = objects.cbegin(); object != objects.cend(); ++object) {
    const auto filesystem = object.value().constFind(FilesystemInterface);
    if (filesystem == object.value().cend()) continue;
    const QByteArrayList points = mountPoints(filesystem->value(QStringLiteral("MountPoints")));
    bool mountedThere = false;
    for (const QByteArray &point : points)
      mountedThere = mountedThere || sameFolder(wanted, point.toStdString());
    if (!mountedThere) continue;

    Located located;
    located.block = object.key().path();
    const QVariantMap block = object.value().value(UdisksBlockInterface);
    located.drive = block.value(QStringLiteral("Drive")).value<QDBusObjectPath>().path();
    if (located.drive.isEmpty()) located.drive = NoDrive;
    const QVariantMap drive = objects.value(QDBusObjectPath(located.drive)).value(DriveInterface);
    located.canPowerOff = drive.value(QStringLiteral("CanPowerOff")).toBool();
    return {located, {}};
  }
  return {std::nullopt,
          {EjectResult::NotEjectable, "UDisks has no device mounted at " + wanted.string()}};
}

// Calls a UDisks method that takes only its options dictionary.
QDBusMessage callWithNoOptions(const QDBusConnection &bus, const QString &object,
                               const QString &interface, const QString &method, int timeoutMs) {
  QDBusMessage request = QDBusMessage::createMethodCall(UdisksService, object, interface, method);
  request << QVariantMap();
  return bus.call(request, QDBus::Block, timeoutMs);
}

}  // namespace

bool canEjectDriveHolding(const std::filesystem::path &root) {
  return locate(udisksBus(), root).located.has_value();
}

EjectOutcome ejectDriveHolding(const std::filesystem::path &root) {
  const QDBusConnection bus = udisksBus();
  const Answer answer = locate(bus, root);
  if (!answer.located) return answer.failure;
  const Located &found = *answer.located;

  const QDBusMessage unmounted = callWithNoOptions(bus, found.block, FilesystemInterface,
                                                   QStringLiteral("Unmount"), UnmountTimeoutMs);
  if (unmounted.type() == QDBusMessage::ErrorMessage) {
    const QDBusError error(unmounted);
    // Unmounted meanwhile by someone else: just as good.
    if (error.name() != QLatin1String("org.freedesktop.UDisks2.Error.NotMounted"))
      return outcomeOf(error);
  }

  // A drive that cannot be powered off (a card reader, a loop device) is safe
  // to pull out once its file system is unmounted.
  if (found.drive == NoDrive || !found.canPowerOff) return {EjectResult::Ejected, {}};
  const QDBusMessage poweredOff = callWithNoOptions(bus, found.drive, DriveInterface,
                                                    QStringLiteral("PowerOff"), UnmountTimeoutMs);
  // Fails when another file system of the same stick is still mounted: then
  // pulling it out would harm that one, so it is not reported as ejected.
  if (poweredOff.type() == QDBusMessage::ErrorMessage) return outcomeOf(QDBusError(poweredOff));
  return {EjectResult::Ejected, {}};
}

}  // namespace kestran
