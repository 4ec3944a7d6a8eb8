#pragma once

// Races another user against the file layer: "nobody", in a child process, plants folders and
// files over and over while this process makes the real calls, for a bounded time.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <optional>
#include <random>

#include "Unprivileged.h"
#include "rtl/FileCalls.h"

// Busies the processor for a while the compiler cannot take away.
inline void Spin(unsigned rounds) {
  volatile unsigned count = 0;
  while (count < rounds) count = count + 1;
}

// For its lifetime, makes each call of the file layer take a random while first, as on a busy
// machine, so that another user's planting can fall between any two of them.
class SlowedFileCalls {
 public:
  SlowedFileCalls() {
    formlib::SetFileCallFault([this](std::string_view) {
      Spin(random_() % 100000);
      return 0;
    });
  }
  ~SlowedFileCalls() { formlib::SetFileCallFault({}); }
  SlowedFileCalls(const SlowedFileCalls&) = delete;
  SlowedFileCalls& operator=(const SlowedFileCalls&) = delete;

 private:
  std::minstd_rand random_{1};
};

struct RaceTally {
  int tries = 0;
  int breaches = 0;
};

// Runs attack_step as "nobody" in a loop until `budget` has passed, while try_once (true on a
// breach) runs in this process as often as fits; nothing when no child can become "nobody".
// Each attack step first waits a random while, so that the planting falls anywhere in the
// victim's calls rather than always just after the victim's last one.
inline std::optional<RaceTally> RaceAgainstUnprivilegedUser(
    const std::function<void()>& attack_step, const std::function<bool()>& try_once,
    std::chrono::milliseconds budget) {
  if (geteuid() != 0) return std::nullopt;
  const pid_t attacker = fork();
  if (attacker < 0) return std::nullopt;
  if (attacker == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    umask(0);
    std::minstd_rand random(static_cast<unsigned>(getpid()));
    for (;;) {
      Spin(random() % 100000);
      attack_step();
    }
  }
  RaceTally tally;
  const auto end = std::chrono::steady_clock::now() + budget;
  while (std::chrono::steady_clock::now() < end) {
    ++tally.tries;
    if (try_once()) ++tally.breaches;
  }
  kill(attacker, SIGKILL);
  int status = 0;
  waitpid(attacker, &status, 0);
  if (WIFEXITED(status) && WEXITSTATUS(status) == 2) return std::nullopt;
  return tally;
}
