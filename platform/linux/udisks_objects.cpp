#include "platform/linux/udisks_objects.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusMetaType>

namespace kestran {

QDBusConnection udisksBus() {
  static const bool registered = [] {
    qDBusRegisterMetaType<UdisksInterfaces>();
    qDBusRegisterMetaType<UdisksObjects>();
    return true;
  }();
  (void)registered;
  return QDBusConnection::systemBus();
}

UdisksAnswer udisksObjects(const QDBusConnection &bus, int timeoutMs) {
  if (!bus.isConnected()) return {std::nullopt, bus.lastError()};
  const QDBusMessage request = QDBusMessage::createMethodCall(
      UdisksService, QStringLiteral("/org/freedesktop/UDisks2"),
      QStringLiteral("org.freedesktop.DBus.ObjectManager"), QStringLiteral("GetManagedObjects"));
  const QDBusMessage reply = bus.call(request, QDBus::Block, timeoutMs);
  if (reply.type() == QDBusMessage::ErrorMessage) return {std::nullopt, QDBusError(reply)};
  if (reply.arguments().isEmpty() || !reply.arguments().constFirst().canConvert<QDBusArgument>())
    return {std::nullopt,
            QDBusError(QDBusError::InvalidSignature, QStringLiteral("UDisks gave no answer"))};
  UdisksObjects objects;
  reply.arguments().constFirst().value<QDBusArgument>() >> objects;
  return {std::move(objects), {}};
}

}  // namespace kestran
