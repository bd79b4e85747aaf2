// Asks the eject library about a root folder from a process of its own, so a
// test can run it under another user: "eject_probe can ROOT" prints yes or no,
// "eject_probe eject ROOT" prints the outcome's name and detail.
#include "core/eject/eject_result_name.h"
#include "platform/drive_eject.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char *argv[]) {
  QCoreApplication app(argc, argv);
  if (argc != 3) {
    std::fputs("usage: eject_probe can|eject ROOT\n", stderr);
    return 2;
  }
  const std::filesystem::path root(argv[2]);
  if (std::strcmp(argv[1], "can") == 0) {
    std::puts(kestran::canEjectDriveHolding(root) ? "yes" : "no");
    return 0;
  }
  if (std::strcmp(argv[1], "eject") == 0) {
    const kestran::EjectOutcome outcome = kestran::ejectDriveHolding(root);
    std::printf("%s\n%s\n", kestran::ejectResultName(outcome.result), outcome.detail.c_str());
    return 0;
  }
  std::fputs("usage: eject_probe can|eject ROOT\n", stderr);
  return 2;
}
