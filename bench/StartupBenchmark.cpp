// Start-up to the first painted frame of Form1, in pairs: the program beside each of its floors,
// started in turns in one run (the floor, the program, the floor, the program, ...), so that
// the machine's load falls on both sides of a pair alike. The floors are plain Qt programs
// (bench_startup_qt_forms and bench_startup_plain_window, which lie beside this program with
// bench_startup_formtweak): Form1 and the hidden editor written
// directly in Qt widgets, the cost of these windows; a window showing one label, the cost of
// any Qt window with text (its first font found and loaded); and an empty window, the cost of
// any Qt window. Each pair runs on Qt's offscreen platform and, when DISPLAY names an X server
// (an Xvfb), on xcb. From each start it takes the processor time to the first complete frame,
// the wall time to it and the peak resident memory; the summary gives each pair's medians and
// the program's ratio to its floor against the goals: the first frame at most 1.0 times the Qt
// twin's and 1.1 times the one-label window's, the peak memory at most 1.05 times the twin's.
//
// With --instructions it also starts each side once more under valgrind --tool=callgrind on
// each platform and gives the instructions to the first frame (the probe's dump), which the
// machine's load does not change, with the same goals.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "GoalReport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kGoalOverQtTwin = 1.0;
constexpr double kGoalOverOneLabel = 1.1;
constexpr double kMemoryGoalOverQtTwin = 1.05;
constexpr int kPairs = 15;

// What one start of a child took.
struct StartFigures {
  double processor_ms = 0;
  double wall_ms = 0;
  double peak_memory_mib = 0;
};

// The program and its floors; every side but the program is a floor.
enum Side { kProgram, kQtTwin, kOneLabel, kEmptyWindow, kSideCount };

struct SideInfo {
  const char* executable;
  const char* argument;  // or nullptr
  const char* name;
  double goal;  // the program's ratio to this floor at most; 0: no goal, the figure informs
};

constexpr SideInfo kSides[kSideCount] = {
    {"bench_startup_formtweak", nullptr, "formtweak", 0},
    {"bench_startup_qt_forms", nullptr, "Qt twin", kGoalOverQtTwin},
    {"bench_startup_plain_window", "--one-label", "one label", kGoalOverOneLabel},
    {"bench_startup_plain_window", nullptr, "empty window", 0},
};

constexpr Side kFloors[] = {kQtTwin, kOneLabel, kEmptyWindow};

constexpr const char* kPlatforms[] = {"offscreen", "xcb"};

// The medians of one pair's starts.
struct PairSummary {
  StartFigures program;
  StartFigures floor;
};

std::map<std::pair<std::string, Side>, PairSummary> pair_summaries;
std::map<std::pair<std::string, Side>, double> instruction_counts;

std::filesystem::path HelperPath(std::string_view name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path() / name;
}

// This process's environment with Qt's platform set to `platform`.
class ChildEnvironment {
 public:
  explicit ChildEnvironment(std::string_view platform) {
    constexpr std::string_view kPlatform = "QT_QPA_PLATFORM=";
    for (char** entry = environ; *entry; ++entry) {
      if (!std::string_view(*entry).starts_with(kPlatform)) texts_.emplace_back(*entry);
    }
    texts_.emplace_back(std::string(kPlatform) + std::string(platform));
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }

  char* const* Pointers() { return pointers_.data(); }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

[[noreturn]] void ThrowSystemError(int error, const std::string& what) {
  throw std::system_error(error, std::generic_category(), what);
}

// A pipe whose ends are closed in children; the write end becomes the child's standard output.
class OutputPipe {
 public:
  OutputPipe() {
    if (::pipe2(ends_, O_CLOEXEC) != 0) ThrowSystemError(errno, "pipe2");
  }
  ~OutputPipe() {
    CloseWriteEnd();
    ::close(ends_[0]);
  }
  OutputPipe(const OutputPipe&) = delete;
  OutputPipe& operator=(const OutputPipe&) = delete;

  int WriteEnd() const { return ends_[1]; }
  void CloseWriteEnd() {
    if (ends_[1] >= 0) ::close(ends_[1]);
    ends_[1] = -1;
  }
  // Everything written until the last writer closes its end.
  std::string ReadAll() {
    std::string text;
    char buffer[256];
    for (;;) {
      const ssize_t count = ::read(ends_[0], buffer, sizeof buffer);
      if (count > 0) {
        text.append(buffer, static_cast<size_t>(count));
      } else if (count == 0) {
        return text;
      } else if (errno != EINTR) {
        ThrowSystemError(errno, "read");
      }
    }
  }

 private:
  int ends_[2] = {-1, -1};
};

// The child's standard error goes to a file, shown only when the child fails: Qt's notes about
// the environment would otherwise fill the table at every start.
std::filesystem::path DiagnosticsFile() {
  static const std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("bench_startup-" + std::to_string(::getpid()) + ".stderr");
  return path;
}

std::string Diagnostics() {
  std::ifstream in(DiagnosticsFile());
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double MillisecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// What a finished child printed and used.
struct ChildRun {
  std::string printed;
  rusage usage{};
  Clock::time_point started;
  Clock::time_point ended;
};

// The command line that starts `side`.
std::vector<std::string> CommandOf(Side side) {
  std::vector<std::string> command{HelperPath(kSides[side].executable).string()};
  if (kSides[side].argument) command.emplace_back(kSides[side].argument);
  return command;
}

// Runs `arguments` (the program found on PATH when it has no slash) on `platform` to its exit;
// throws when it fails.
ChildRun RunToExit(const std::vector<std::string>& arguments, std::string_view platform) {
  OutputPipe output;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, DiagnosticsFile().c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ChildEnvironment environment(platform);
  std::vector<std::string> texts = arguments;
  std::vector<char*> pointers;
  for (std::string& text : texts) pointers.push_back(text.data());
  pointers.push_back(nullptr);

  ChildRun run;
  run.started = Clock::now();
  pid_t child = 0;
  const int spawn_error = ::posix_spawnp(&child, texts.front().c_str(), &actions, nullptr,
                                         pointers.data(), environment.Pointers());
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) ThrowSystemError(spawn_error, "cannot start " + texts.front());
  output.CloseWriteEnd();

  run.printed = output.ReadAll();
  int status = 0;
  while (::wait4(child, &status, 0, &run.usage) < 0) {
    if (errno != EINTR) ThrowSystemError(errno, "wait4");
  }
  run.ended = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(texts.front() + " failed (wait status " + std::to_string(status) +
                             "): " + Diagnostics());
  }
  return run;
}

StartFigures RunChild(Side side, std::string_view platform) {
  const ChildRun run = RunToExit(CommandOf(side), platform);
  long long frame_moment = 0;
  long long processor_nanoseconds = 0;
  if (std::sscanf(run.printed.c_str(), "%lld %lld", &frame_moment, &processor_nanoseconds) != 2) {
    throw std::runtime_error(std::string(kSides[side].name) +
                             " reported no first frame: " + Diagnostics());
  }
  const Clock::time_point first_frame{std::chrono::nanoseconds(frame_moment)};
  return {static_cast<double>(processor_nanoseconds) / 1e6,
          MillisecondsBetween(run.started, first_frame),
          static_cast<double>(run.usage.ru_maxrss) / 1024.0};
}

// The instructions from the child's start to its first frame: it runs under callgrind, and its
// probe's dump, the first of the run, is written to "<output>.1".
double InstructionsToFirstFrame(Side side, std::string_view platform) {
  const std::filesystem::path output =
      std::filesystem::temp_directory_path() /
      ("bench_startup-" + std::to_string(::getpid()) + ".callgrind");
  std::filesystem::path first_dump = output;
  first_dump += ".1";
  std::vector<std::string> command{"valgrind", "--tool=callgrind",
                                   "--callgrind-out-file=" + output.string()};
  for (std::string& argument : CommandOf(side)) command.push_back(std::move(argument));
  RunToExit(command, platform);
  std::ifstream dump(first_dump);
  std::string line;
  double instructions = -1;
  while (std::getline(dump, line)) {
    if (line.starts_with("summary: ")) instructions = std::stod(line.substr(9));
  }
  std::error_code ignored;
  std::filesystem::remove(output, ignored);
  std::filesystem::remove(first_dump, ignored);
  if (instructions < 0) throw std::runtime_error("callgrind wrote no first-frame dump");
  return instructions;
}

// The median of one figure over `runs`.
double MedianFigure(const std::vector<StartFigures>& runs, double StartFigures::*figure) {
  std::vector<double> values;
  values.reserve(runs.size());
  for (const StartFigures& run : runs) values.push_back(run.*figure);
  return MedianOf(std::move(values));
}

StartFigures MedianFigures(const std::vector<StartFigures>& runs) {
  return {MedianFigure(runs, &StartFigures::processor_ms),
          MedianFigure(runs, &StartFigures::wall_ms),
          MedianFigure(runs, &StartFigures::peak_memory_mib)};
}

// One pair: the floor and the program started in turns, kPairs times each.
void StartupPair(benchmark::State& state, std::string platform, Side floor) {
  try {
    // The first starts read the libraries from disk; no side is timed with a cold cache.
    RunChild(floor, platform);
    RunChild(kProgram, platform);
    std::vector<StartFigures> floor_runs;
    std::vector<StartFigures> program_runs;
    for (auto _ : state) {
      floor_runs.push_back(RunChild(floor, platform));
      program_runs.push_back(RunChild(kProgram, platform));
      state.SetIterationTime(program_runs.back().processor_ms / 1000.0);
    }
    const PairSummary summary{MedianFigures(program_runs), MedianFigures(floor_runs)};
    state.counters["cpu_ms"] = summary.program.processor_ms;
    state.counters["floor_cpu_ms"] = summary.floor.processor_ms;
    state.counters["ratio"] = summary.program.processor_ms / summary.floor.processor_ms;
    pair_summaries[{platform, floor}] = summary;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// Every side once under callgrind on `platform`.
void StartupInstructions(benchmark::State& state, std::string platform) {
  try {
    for (auto _ : state) {
      for (int side = 0; side < kSideCount; ++side) {
        const double count = InstructionsToFirstFrame(static_cast<Side>(side), platform);
        instruction_counts[{platform, static_cast<Side>(side)}] = count;
        state.counters[kSides[side].name] = count;
      }
    }
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

// The platforms this run can start: offscreen always, xcb on the X server DISPLAY names.
std::vector<std::string> AvailablePlatforms() {
  std::vector<std::string> platforms;
  for (const char* platform : kPlatforms) {
    if (std::string_view(platform) != "xcb" || std::getenv("DISPLAY")) {
      platforms.emplace_back(platform);
    }
  }
  return platforms;
}

void RegisterBenchmarks(bool with_instructions) {
  for (const std::string& platform : AvailablePlatforms()) {
    for (const Side floor : kFloors) {
      const std::string name = "StartupPair/" + platform + "/" + kSides[floor].name;
      benchmark::RegisterBenchmark(name.c_str(), StartupPair, platform, floor)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond)
          ->Iterations(kPairs);
    }
    if (with_instructions) {
      benchmark::RegisterBenchmark(("StartupInstructions/" + platform).c_str(), StartupInstructions,
                                   platform)
          ->Unit(benchmark::kSecond)
          ->Iterations(1);
    }
  }
}

// The program's figure over the floor's, against the goal when the floor has one.
void PrintRatio(const char* what, double program, double floor, double goal) {
  const double ratio = program / floor;
  if (goal > 0) {
    std::printf("  %-34s %10.2f %10.2f %7.2f  %s (goal %.2fx)\n", what, program, floor, ratio,
                Verdict(ratio, goal), goal);
  } else {
    std::printf("  %-34s %10.2f %10.2f %7.2f  (no goal)\n", what, program, floor, ratio);
  }
}

void PrintSummary() {
  for (const std::string& platform : AvailablePlatforms()) {
    std::printf(
        "\nStart-up to Form1's first frame on %s: each floor and the program in turns, "
        "medians of %d starts each\n",
        platform.c_str(), kPairs);
    std::printf("  %-34s %10s %10s %7s\n", "", "formtweak", "floor", "ratio");
    for (const Side floor : kFloors) {
      const auto found = pair_summaries.find({platform, floor});
      if (found == pair_summaries.end()) continue;
      const PairSummary& pair = found->second;
      const std::string name = kSides[floor].name;
      PrintRatio(("processor ms / " + name).c_str(), pair.program.processor_ms,
                 pair.floor.processor_ms, kSides[floor].goal);
      PrintRatio(("wall ms / " + name).c_str(), pair.program.wall_ms, pair.floor.wall_ms, 0);
      if (floor == kQtTwin) {
        PrintRatio("peak MiB / Qt twin", pair.program.peak_memory_mib, pair.floor.peak_memory_mib,
                   kMemoryGoalOverQtTwin);
      }
    }
    if (!instruction_counts.contains({platform, kProgram})) continue;
    std::printf("  instructions to the first frame (millions, callgrind):\n");
    const double program = instruction_counts.at({platform, kProgram}) / 1e6;
    for (const Side floor : kFloors) {
      PrintRatio(("instructions / " + std::string(kSides[floor].name)).c_str(), program,
                 instruction_counts.at({platform, floor}) / 1e6, kSides[floor].goal);
    }
  }
  if (AvailablePlatforms().size() == 1) {
    std::printf("\nNo DISPLAY: the pairs on xcb were left out (run under an Xvfb for them).\n");
  }
}

// Takes --instructions out of the arguments; true when it was there.
bool TakeInstructionsFlag(int& argc, char** argv) {
  const auto end = std::remove_if(argv + 1, argv + argc, [](const char* argument) {
    return std::string_view(argument) == "--instructions";
  });
  const bool found = end != argv + argc;
  argc = static_cast<int>(end - argv);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  const bool with_instructions = TakeInstructionsFlag(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterBenchmarks(with_instructions);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove(DiagnosticsFile(), ignored);
  PrintSummary();
  return 0;
}
