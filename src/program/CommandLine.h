#pragma once

// The program's command-line options, answered before any window or display is needed.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

// Answers --help, --version and --vnc-password on out, and an unknown option or argument, or
// a refused VNC password file, on err. Returns the
// exit status when the program is not to start, nothing when it is. exe_name locates the files
// that --help names.
std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments,
                                     const std::string& exe_name, std::ostream& out,
                                     std::ostream& err);
