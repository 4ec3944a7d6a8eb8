#pragma once

// InstructionCount: the instructions of a benchmark's timed work, counted by callgrind when the
// benchmark runs under `valgrind --tool=callgrind --instr-atstart=no --collect-atstart=no`
// (scripts/bench-drag-instructions.sh runs it so). An instruction count does not change with
// the machine's load, so it gives the ratios between cases that timings on a busy machine blur.
//
// The instrumentation is on for the object's lifetime, so that the set-up between benchmarks
// runs at valgrind's plain speed; the count runs only inside Scopes. The destructor writes the
// count as a dump of its own, described as "<name> units=<units>", where units are the steps or
// presses the Scopes timed. Without valgrind, or built without its headers, all this is a few
// instructions that do nothing.

#include <cstdint>
#include <string>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define FORMTWEAK_CALLGRIND(request) request
#else
#define FORMTWEAK_CALLGRIND(request)
#endif

class InstructionCount {
 public:
  explicit InstructionCount(std::string name) : name_(std::move(name)) {
    FORMTWEAK_CALLGRIND(CALLGRIND_START_INSTRUMENTATION);
    FORMTWEAK_CALLGRIND(CALLGRIND_ZERO_STATS);
  }
  ~InstructionCount() {
    const std::string description = name_ + " units=" + std::to_string(units_);
    FORMTWEAK_CALLGRIND(CALLGRIND_DUMP_STATS_AT(description.c_str()));
    FORMTWEAK_CALLGRIND(CALLGRIND_STOP_INSTRUMENTATION);
  }
  InstructionCount(const InstructionCount&) = delete;
  InstructionCount& operator=(const InstructionCount&) = delete;

  // Counts what runs during its lifetime as `units` units of the benchmark; with no count, it
  // counts nothing (a part of the benchmark that is timed but not counted).
  class Scope {
   public:
    Scope(InstructionCount* count, std::int64_t units) : count_(count) {
      if (!count_) return;
      count_->units_ += units;
      FORMTWEAK_CALLGRIND(CALLGRIND_TOGGLE_COLLECT);
    }
    ~Scope() {
      if (count_) {
        FORMTWEAK_CALLGRIND(CALLGRIND_TOGGLE_COLLECT);
      }
    }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    InstructionCount* count_;
  };

 private:
  std::string name_;
  std::int64_t units_ = 0;
};

#undef FORMTWEAK_CALLGRIND
