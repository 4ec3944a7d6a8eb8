// The input soak: the program on the real Qt widgets (offscreen) takes a long, seeded series of
// random user input through the model's dispatch functions, and is checked after every event.
//   input_soak [--seed N] [--events N] [--trace]
// The seed is chosen at random unless given, and printed first, so that any run can be
// repeated; --trace prints every event before it is sent. A failure names the seed, the event's
// index and the event, and exits with 1.

#include <QApplication>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <exception>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "EventGenerator.h"
#include "ProgramChecks.h"
#include "SoakProgram.h"
#include "TestFiles.h"

namespace {

constexpr std::size_t kEventsRecalled = 12;

struct Options {
  std::uint64_t seed = 0;
  long long events = 10000;
  bool trace = false;
};

std::optional<Options> ReadOptions(int argc, char** argv) {
  Options options;
  options.seed = std::random_device{}();
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--trace") {
      options.trace = true;
      continue;
    }
    if (i + 1 == argc || (option != "--seed" && option != "--events")) return std::nullopt;
    const char* value = argv[++i];
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value, &end, 10);
    if (end == value || *end != '\0' || value[0] == '-') return std::nullopt;
    if (option == "--seed") options.seed = number;
    if (option == "--events") options.events = static_cast<long long>(number);
  }
  return options;
}

// Sends one event; a Restart starts the program again. What escapes is a fault: the dispatch
// functions are the exception boundary.
std::optional<std::string> Perform(const SoakEvent& event, SoakProgram& program) {
  try {
    if (event.kind == SoakEventKind::Restart) {
      program.Restart();
    } else {
      SendSoakEvent(event);
    }
    SoakProgram::ProcessQtEvents();
  } catch (const std::exception& error) {
    return std::string("an exception escaped the event boundary: ") + error.what();
  } catch (...) {
    return "an exception of unknown type escaped the event boundary";
  }
  return std::nullopt;
}

void ReportFailure(const Options& options, long long index, const std::deque<std::string>& recent,
                   const std::string& fault) {
  std::cerr << "input_soak: FAILED at event " << index << " of seed " << options.seed << ": "
            << recent.back() << "\n  " << fault << "\n  the events before it:\n";
  for (std::size_t i = 0; i + 1 < recent.size(); ++i) std::cerr << "    " << recent[i] << '\n';
  std::cerr << "  again: input_soak --seed " << options.seed << " --events " << index + 1 << '\n';
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ReadOptions(argc, argv);
  if (!options) {
    std::cerr << "usage: input_soak [--seed N] [--events N] [--trace]\n";
    return 2;
  }
  std::cout << "input_soak: seed " << options->seed << ", " << options->events << " events"
            << std::endl;

  // The program's files, and any it might look for in the user's folders, stay in here.
  const TemporaryDirectory root("formtweak-soak");
  const std::filesystem::path files = root.Path() / "program";
  std::filesystem::create_directories(files);
  ::setenv("HOME", (root.Path() / "home").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (root.Path() / "config").c_str(), 1);
  ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
  // Qt wants a runtime folder only its user may enter.
  const std::filesystem::path runtime = root.Path() / "runtime";
  std::filesystem::create_directory(runtime);
  std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
  ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  QApplication qt_application(argc, argv);

  const auto start = std::chrono::steady_clock::now();
  SoakProgram program(files);
  EventGenerator generator(options->seed);
  ProgramChecks checks(files);
  std::deque<std::string> recent;
  long long restarts = 0;
  for (long long index = 0; index < options->events; ++index) {
    const SoakEvent event = generator.Next();
    recent.push_back(std::to_string(index) + ": " + event.Describe());
    if (recent.size() > kEventsRecalled) recent.pop_front();
    if (options->trace) std::cout << recent.back() << '\n';
    restarts += event.kind == SoakEventKind::Restart;
    std::optional<std::string> fault = Perform(event, program);
    if (!fault) fault = checks.AfterEvent(program.TakeBoxes(), SoakProgram::TakeQtWarnings());
    if (fault) {
      ReportFailure(*options, index, recent, *fault);
      return 1;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::cout << "input_soak: passed " << options->events << " events of seed " << options->seed
            << " in " << took.count() << " s, " << restarts << " restarts\n";
  for (const auto& [text, count] : checks.ShownTexts()) {
    std::cout << "  shown " << count << " times: " << text << '\n';
  }
  return 0;
}
