#pragma once

#include <QByteArray>
#include <QtGlobal>

// Sets an environment variable for the lifetime of this object, then puts
// back what was there (or removes it).
class EnvironmentOverride {
 public:
  EnvironmentOverride(const char *name, const QByteArray &value)
      : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
    qputenv(name, value);
  }
  ~EnvironmentOverride() {
    if (had_)
      qputenv(name_, old_);
    else
      qunsetenv(name_);
  }
  EnvironmentOverride(const EnvironmentOverride &) = delete;
  EnvironmentOverride &operator=(const EnvironmentOverride &) = delete;

 private:
  const char *name_;
  bool had_;
  QByteArray old_;
};
