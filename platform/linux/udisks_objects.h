#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusObjectPath>
#include <QMap>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kestran {

// UDisks' objects on the system bus: each object's path to its interfaces'
// properties.
using UdisksInterfaces = QMap<QString, QVariantMap>;
using UdisksObjects = QMap<QDBusObjectPath, UdisksInterfaces>;

inline const QString UdisksService = QStringLiteral("org.freedesktop.UDisks2");
inline const QString UdisksBlockInterface = QStringLiteral("org.freedesktop.UDisks2.Block");

// The system bus, with UDisks' types known to QtDBus.
QDBusConnection udisksBus();

// All of UDisks' objects (its ObjectManager's answer), or the bus's error.
struct UdisksAnswer {
  std::optional<UdisksObjects> objects;
  QDBusError error;  // when objects is empty
};
UdisksAnswer udisksObjects(const QDBusConnection &bus, int timeoutMs);

}  // namespace kestran

Q_DECLARE_METATYPE(kestran::UdisksInterfaces)
Q_DECLARE_METATYPE(kestran::UdisksObjects)
