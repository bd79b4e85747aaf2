#include "cli/command_dispatch.h"
#include "cli/console.h"

int main(int argc, char *argv[]) {
  return kestran::cli::finishOutput(
      kestran::cli::runCommandLine(kestran::prepareConsole(argc, argv)));
}
