#pragma once

// Runs a check as a user whom file permissions bind: root bypasses them, so a test run as root
// makes the check in a child process that has become "nobody".

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

inline constexpr uid_t kNobody = 65534;

// check's answer, got as this user when it is not root and as "nobody" in a child process when
// it is; nullopt when the child cannot become "nobody".
inline std::optional<bool> AnswerAsUnprivilegedUser(const std::function<bool()>& check) {
  if (geteuid() != 0) return check();
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) == 2) return std::nullopt;
  return WEXITSTATUS(status) == 0;
}

// The same for a check whose answer is a text, sent back from the child through a pipe.
inline std::optional<std::string> AnswerTextAsUnprivilegedUser(
    const std::function<std::string()>& check) {
  if (geteuid() != 0) return check();
  int channel[2];
  if (pipe(channel) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(channel[0]);
    if (setgid(kNobody) != 0 || setuid(kNobody) != 0) _exit(2);
    const std::string answer = check();
    const bool written =
        write(channel[1], answer.data(), answer.size()) == static_cast<ssize_t>(answer.size());
    _exit(written ? 0 : 1);
  }
  close(channel[1]);
  std::string answer;
  char buffer[512];
  for (ssize_t got; (got = read(channel[0], buffer, sizeof buffer)) > 0;) {
    answer.append(buffer, static_cast<std::size_t>(got));
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return answer;
}

// Gives `path` to the user AnswerAsUnprivilegedUser checks as, so that it may enter or own it.
inline void GiveToUnprivilegedUser(const std::filesystem::path& path) {
  if (geteuid() == 0 && chown(path.c_str(), kNobody, kNobody) != 0) {
    throw std::filesystem::filesystem_error("chown", path,
                                            std::error_code(errno, std::generic_category()));
  }
}
