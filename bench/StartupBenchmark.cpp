// Start-up to the first painted frame of Form1, side by side with a plain Qt program that shows
// one empty window of Form1's client size. Each iteration starts both as child processes on
// Qt's offscreen platform (bench_startup_formtweak and bench_startup_plain_qt, which lie beside
// this program), alternating which goes first, and takes from each the wall time from its start
// to its first complete frame, the processor time it used until then, and its peak resident
// memory. The goals: the program at most 1.5 times the plain one in time and in memory. The
// table's time is the program's wall time; its counters and the summary after it give both
// sides and their ratios, as medians of the iterations. On a busy machine the wall times mostly
// measure the waiting for a processor; the processor times then are the fairer comparison.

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
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "GoalReport.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kTimeGoal = 1.5;
constexpr double kMemoryGoal = 1.5;
constexpr int kIterations = 20;

// What one start of a child took, or the medians of many.
struct StartFigures {
  double to_first_frame_ms = 0;
  double processor_to_first_frame_ms = 0;
  double to_exit_ms = 0;
  double peak_memory_mib = 0;
};

struct Comparison {
  StartFigures program;
  StartFigures plain;
};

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

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

StartFigures Medians(const std::vector<StartFigures>& runs) {
  const auto median_of = [&runs](double StartFigures::*field) {
    std::vector<double> values;
    values.reserve(runs.size());
    for (const StartFigures& run : runs) values.push_back(run.*field);
    return Median(values);
  };
  return {median_of(&StartFigures::to_first_frame_ms),
          median_of(&StartFigures::processor_to_first_frame_ms),
          median_of(&StartFigures::to_exit_ms), median_of(&StartFigures::peak_memory_mib)};
}

void StartupSideBySide(benchmark::State& state) {
  try {
    const std::filesystem::path program = HelperPath("bench_startup_formtweak");
    const std::filesystem::path plain = HelperPath("bench_startup_plain_qt");
    // The first starts read the libraries from disk; neither side is timed with a cold cache.
    RunChild(plain);
    RunChild(program);

    std::vector<StartFigures> program_runs;
    std::vector<StartFigures> plain_runs;
    bool plain_first = true;
    for (auto _ : state) {
      if (plain_first) plain_runs.push_back(RunChild(plain));
      program_runs.push_back(RunChild(program));
      if (!plain_first) plain_runs.push_back(RunChild(plain));
      plain_first = !plain_first;
      state.SetIterationTime(program_runs.back().to_first_frame_ms / 1000.0);
    }

    const Comparison comparison{Medians(program_runs), Medians(plain_runs)};
    state.counters["formtweak_ms"] = comparison.program.to_first_frame_ms;
    state.counters["plain_qt_ms"] = comparison.plain.to_first_frame_ms;
    state.counters["time_ratio"] =
        comparison.program.to_first_frame_ms / comparison.plain.to_first_frame_ms;
    state.counters["cpu_ratio"] = comparison.program.processor_to_first_frame_ms /
                                  comparison.plain.processor_to_first_frame_ms;
    state.counters["formtweak_MiB"] = comparison.program.peak_memory_mib;
    state.counters["plain_qt_MiB"] = comparison.plain.peak_memory_mib;
    state.counters["memory_ratio"] =
        comparison.program.peak_memory_mib / comparison.plain.peak_memory_mib;
    last_comparison = comparison;
  } catch (const std::exception& error) {
    state.SkipWithError(error.what());
  }
}

BENCHMARK(StartupSideBySide)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kIterations);

void PrintRow(const char* label, double program, double plain, double goal) {
  const double ratio = program / plain;
  std::printf("%-30s %10.1f %10.1f %7.2f", label, program, plain, ratio);
  if (goal > 0) std::printf("  %s (%.1fx)", Verdict(ratio, goal), goal);
  std::printf("\n");
}

void PrintSummary(const Comparison& comparison) {
  const StartFigures& program = comparison.program;
  const StartFigures& plain = comparison.plain;
  std::printf("\nStart-up on the offscreen platform, medians of %d starts each:\n", kIterations);
  std::printf("%-30s %10s %10s %7s  %s\n", "", "formtweak", "plain Qt", "ratio", "goal");
  PrintRow("to first frame, wall (ms)", program.to_first_frame_ms, plain.to_first_frame_ms,
           kTimeGoal);
  PrintRow("to first frame, processor (ms)", program.processor_to_first_frame_ms,
           plain.processor_to_first_frame_ms, kTimeGoal);
  PrintRow("peak memory (MiB)", program.peak_memory_mib, plain.peak_memory_mib, kMemoryGoal);
  PrintRow("to exit, wall (ms)", program.to_exit_ms, plain.to_exit_ms, 0);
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
