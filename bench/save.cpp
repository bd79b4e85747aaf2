// The save benchmark: COUNT saves of the three files to FOLDER (a tmpfs
// stick), either as the window saves now (SaveRun: planned and written on
// the window's save thread, the answers back through the event loop) or
// directly (the folder resolved and
// the files written on the calling thread, as the window saved before it
// planned). Prints the CPU and wall milliseconds of the saves alone, as JSON.
#include "core/stick/drive_root.h"
#include "core/stick/parameter_export.h"
#include "core/stick/save_plan.h"
#include "ui/save_run.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>

namespace {

using namespace kestran;

const SaveValues Values{"TV ZEK 1", "1", "2210"};

bool savedDirectly(const std::filesystem::path &folder) {
  const ChosenFolder chosen = resolveChosenFolder(folder);
  return saveParameterFiles(
             chosen.root, buildParameterContents(Values.serviceName, Values.serviceId, Values.tsId))
      .saved();
}

// A save as the window makes it: SaveRun plans and writes on the window's
// save thread while this thread's event loop waits for its answer.
bool savedAsTheWindowSaves(const std::filesystem::path &folder) {
  static SaveRun run;
  bool saved = false;
  QEventLoop loop;
  const QMetaObject::Connection ended = QObject::connect(
      &run, &SaveRun::ended, &loop, [&](const std::shared_ptr<SaveOutcome> &outcome) {
        saved = outcome->saved();
        loop.quit();
      });
  const QMetaObject::Connection planned =
      QObject::connect(&run, &SaveRun::planned, &loop, [&](const std::shared_ptr<SavePlan> &plan) {
        if (plan->verdict == SavePlan::Verdict::Go)
          run.carryOut(plan);
        else
          loop.quit();
      });
  run.plan(folder, Values);
  loop.exec();
  QObject::disconnect(ended);
  QObject::disconnect(planned);
  return saved;
}

double cpuMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return double(now.tv_sec) * 1000.0 + double(now.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char *argv[]) {
  // Both modes in the same kind of process: the window's has an event loop.
  QCoreApplication application(argc, argv);
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s planned|direct FOLDER COUNT\n", argv[0]);
    return 2;
  }
  const std::string_view mode = argv[1];
  const std::filesystem::path folder = argv[2];
  const int count = std::atoi(argv[3]);
  const auto save = mode == "planned" ? savedAsTheWindowSaves : savedDirectly;

  const double cpuBefore = cpuMilliseconds();
  const auto wallBefore = std::chrono::steady_clock::now();
  for (int i = 0; i < count; ++i) {
    if (!save(folder)) {
      std::fprintf(stderr, "save %d to %s failed\n", i, folder.c_str());
      return 1;
    }
  }
  const std::chrono::duration<double, std::milli> wall =
      std::chrono::steady_clock::now() - wallBefore;
  std::printf("{\"cpu_ms\": %.3f, \"wall_ms\": %.3f}\n", cpuMilliseconds() - cpuBefore,
              wall.count());
  return 0;
}
