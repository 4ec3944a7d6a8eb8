// Start-up to the first painted frame of Form1, side by side with two plain Qt programs: the
// program's two windows written directly with Qt widgets (Form1 shown, the editor made and
// hidden), the floor of those widgets, and one empty window of Form1's client size, the floor
// of any Qt program. Each iteration starts the three as child processes on Qt's offscreen
// platform (bench_startup_formtweak, bench_startup_qt_forms and bench_startup_empty_window,
// which lie beside this program), each iteration starting with the next of them, and takes from
// each the wall time from its start to its first complete frame, the processor time it used
// until then, and its peak resident memory. The goals: the program's first frame at most 1.05
// times the Qt forms' and at most 1.5 times the empty window's; its peak memory at most 1.1
// times the Qt forms'. The table's time is the program's wall time; its counters and the
// summary after it give every side as medians of the iterations, the summary with the spread
// (the middle half of the iterations). On a busy machine the wall times mostly measure the
// waiting for a processor; the processor times then are the fairer comparison.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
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

constexpr double kTimeGoalOverQtForms = 1.05;
constexpr double kTimeGoalOverEmptyWindow = 1.5;
constexpr double kMemoryGoalOverQtForms = 1.1;
constexpr int kIterations = 20;

// What one start of a child took.
struct StartFigures {
  double to_first_frame_ms = 0;
  double processor_to_first_frame_ms = 0;
  double to_exit_ms = 0;
  double peak_memory_mib = 0;
};

// One figure over all starts of a child: the median and the middle half around it.
struct Spread {
  double median = 0;
  double lower_quartile = 0;
  double upper_quartile = 0;
};

struct ChildSummary {
  Spread to_first_frame_ms;
  Spread processor_to_first_frame_ms;
  Spread to_exit_ms;
  Spread peak_memory_mib;
};

// The children, in the order of the summary's columns.
enum Side { kProgram, kQtForms, kEmptyWindow, kSideCount };

constexpr const char* kExecutables[kSideCount] = {
    "bench_startup_formtweak", "bench_startup_qt_forms", "bench_startup_empty_window"};
constexpr const char* kColumnNames[kSideCount] = {"formtweak", "Qt forms", "empty window"};
constexpr const char* kCounterNames[kSideCount] = {"formtweak", "qt_forms", "empty"};

using Comparison = std::array<ChildSummary, kSideCount>;

std::optional<Comparison> last_comparison;

std::filesystem::path HelperPath(std::string_view name) {
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
  return self.parent_path() / name;
}

// This process's environment with Qt's platform set to offscreen.
class ChildEnvironment {
 public:
  ChildEnvironment() {
    constexpr std::string_view kPlatform = "QT_QPA_PLATFORM=";
    for (char** entry = environ; *entry; ++entry) {
      if (!std::string_view(*entry).starts_with(kPlatform)) texts_.emplace_back(*entry);
    }
    texts_.emplace_back(std::string(kPlatform) + "offscreen");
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

StartFigures RunChild(const std::filesystem::path& executable) {
  OutputPipe output;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, output.WriteEnd(), STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, DiagnosticsFile().c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ChildEnvironment environment;
  std::string program_name = executable.filename().string();
  char* const arguments[] = {program_name.data(), nullptr};

  const Clock::time_point started = Clock::now();
  pid_t child = 0;
  const int spawn_error = ::posix_spawn(&child, executable.c_str(), &actions, nullptr, arguments,
                                        environment.Pointers());
  posix_spawn_file_actions_destroy(&actions);
  if (spawn_error != 0) ThrowSystemError(spawn_error, "cannot start " + executable.string());
  output.CloseWriteEnd();

  const std::string printed = output.ReadAll();
  int status = 0;
  rusage usage{};
  while (::wait4(child, &status, 0, &usage) < 0) {
    if (errno != EINTR) ThrowSystemError(errno, "wait4");
  }
  const Clock::time_point ended = Clock::now();
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(program_name + " failed (wait status " + std::to_string(status) +
                             "): " + Diagnostics());
  }
  long long frame_moment = 0;
  long long processor_nanoseconds = 0;
  if (std::sscanf(printed.c_str(), "%lld %lld", &frame_moment, &processor_nanoseconds) != 2) {
    throw std::runtime_error(program_name + " reported no first frame: " + Diagnostics());
  }
  const Clock::time_point first_frame{std::chrono::nanoseconds(frame_moment)};
  return {MillisecondsBetween(started, first_frame),
          static_cast<double>(processor_nanoseconds) / 1e6, MillisecondsBetween(started, ended),
          static_cast<double>(usage.ru_maxrss) / 1024.0};
}

// The value below which `fraction` of the sorted `values` lie, interpolated between neighbours.
double Quantile(const std::vector<double>& sorted, double fraction) {
  const double position = fraction * static_cast<double>(sorted.size() - 1);
  const size_t below = static_cast<size_t>(position);
  const size_t above = std::min(below + 1, sorted.size() - 1);
  const double weight = position - static_cast<double>(below);
  return sorted[below] * (1 - weight) + sorted[above] * weight;
}

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75)};
}

ChildSummary Summarise(const std::vector<StartFigures>& runs) {
  const auto spread_of = [&runs](double StartFigures::*field) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const StartFigures& run : runs) values.push_back(run.*field);
    return SpreadOf(std::move(values));
  };
  return {spread_of(&StartFigures::to_first_frame_ms),
          spread_of(&StartFigures::processor_to_first_frame_ms),
          spread_of(&StartFigures::to_exit_ms), spread_of(&StartFigures::peak_memory_mib)};
}

void StartupSideBySide(benchmark::State& state) {
  try {
    std::array<std::filesystem::path, kSideCount> executables;
    for (int side = 0; side < kSideCount; ++side)
      executables[side] = HelperPath(kExecutables[side]);
    // The first starts read the libraries from disk; no side is timed with a cold cache.
    for (const std::filesystem::path& executable : executables) RunChild(executable);

    std::array<std::vector<StartFigures>, kSideCount> runs;
    int first_side = 0;
    for (auto _ : state) {
      for (int turn = 0; turn < kSideCount; ++turn) {
        const int side = (first_side + turn) % kSideCount;
        runs[side].push_back(RunChild(executables[side]));
      }
      first_side = (first_side + 1) % kSideCount;
      state.SetIterationTime(runs[kProgram].back().to_first_frame_ms / 1000.0);
    }

    Comparison comparison;
    for (int side = 0; side < kSideCount; ++side) {
      comparison[side] = Summarise(runs[side]);
      const std::string name = kCounterNames[side];
      state.counters[name + "_ms"] = comparison[side].to_first_frame_ms.median;
      state.counters[name + "_cpu_ms"] = comparison[side].processor_to_first_frame_ms.median;
      state.counters[name + "_MiB"] = comparison[side].peak_memory_mib.median;
    }
    last_comparison = comparison;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

BENCHMARK(StartupSideBySide)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

// One figure of every side: its median and, below it, the middle half of the starts.
void PrintFigure(const char* label, const Comparison& comparison, Spread ChildSummary::*figure) {
  std::printf("%-32s", label);
  for (const ChildSummary& side : comparison) std::printf(" %16.1f", (side.*figure).median);
  std::printf("\n%-32s", "  middle half");
  for (const ChildSummary& side : comparison) {
    const Spread& spread = side.*figure;
    std::printf(" %16s",
                Printed("%.1f-%.1f", spread.lower_quartile, spread.upper_quartile).c_str());
  }
  std::printf("\n");
}

// The program's median over another side's, against its goal.
void PrintGoal(const char* label, const Comparison& comparison, Spread ChildSummary::*figure,
               Side floor, double goal) {
  const double ratio = (comparison[kProgram].*figure).median / (comparison[floor].*figure).median;
  std::printf("%-50s %6.2f  %s (%.2fx)\n",
              Printed("%s, formtweak / %s", label, kColumnNames[floor]).c_str(), ratio,
              Verdict(ratio, goal), goal);
}

void PrintSummary(const Comparison& comparison) {
  std::printf("\nStart-up on the offscreen platform, medians of %d starts each:\n", kIterations);
  std::printf("%-32s", "");
  for (const char* name : kColumnNames) std::printf(" %16s", name);
  std::printf("\n");
  PrintFigure("to first frame, wall (ms)", comparison, &ChildSummary::to_first_frame_ms);
  PrintFigure("to first frame, processor (ms)", comparison,
              &ChildSummary::processor_to_first_frame_ms);
  PrintFigure("peak memory (MiB)", comparison, &ChildSummary::peak_memory_mib);
  PrintFigure("to exit, wall (ms)", comparison, &ChildSummary::to_exit_ms);

  std::printf("\nGoals (ratios of the medians):\n");
  PrintGoal("first frame, wall", comparison, &ChildSummary::to_first_frame_ms, kQtForms,
            kTimeGoalOverQtForms);
  PrintGoal("first frame, processor", comparison, &ChildSummary::processor_to_first_frame_ms,
            kQtForms, kTimeGoalOverQtForms);
  PrintGoal("first frame, wall", comparison, &ChildSummary::to_first_frame_ms, kEmptyWindow,
            kTimeGoalOverEmptyWindow);
  PrintGoal("first frame, processor", comparison, &ChildSummary::processor_to_first_frame_ms,
            kEmptyWindow, kTimeGoalOverEmptyWindow);
  PrintGoal("peak memory", comparison, &ChildSummary::peak_memory_mib, kQtForms,
            kMemoryGoalOverQtForms);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::error_code ignored;
  std::filesystem::remove(DiagnosticsFile(), ignored);
  if (last_comparison) PrintSummary(*last_comparison);
  return 0;
}
