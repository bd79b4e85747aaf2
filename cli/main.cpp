#include "cli/commands.h"
#include "cli/console.h"

int main(int argc, char *argv[]) {
  return kestran::cli::FinishOutput(
      kestran::cli::RunCommandLine(kestran::PrepareConsole(argc, argv)));
}
