/*
 * Turns the command line into an exit status, or into nothing when the program is to start. All
 * arguments are read into flags before anything is printed, so one bad argument gives only the
 * error, even after --help. Then a single answer is chosen, and the two Print functions look up
 * the file locations they need themselves.
 */
#include "program/CommandLine.h"

#include "resources/ProgramFiles.h"
#include "resources/VncPassword.h"
#include "rtl/Exception.h"

namespace {

// Differs from the 1 of PrintVncPassword(), so a script can tell a mistyped option from a refused
// password file.
constexpr int kUsageError = 2;

void PrintHelp(const std::string& exe_name, std::ostream& out) {
  const ProgramFiles files = LocateProgramFiles(exe_name);
  out << "Usage: formtweak [OPTION]\n"
         "Shows the main window Form1 and the Modify Component Form, an editor that moves,\n"
         "resizes and restyles Form1's controls and saves their layout.\n"
         "\n"
         "  -h, --help          show this help and exit\n"
         "      --version       show the version and exit\n"
         "      --vnc-password  print the password of the VNC session scripts/run.sh\n"
         "                      starts, then the file that keeps it, and exit; the\n"
         "                      file is made, with a random password, when missing\n"
         "\n"
         "Files in use:\n"
         "  layout file    "
      << files.LayoutFileName
      << "\n"
         "  language file  "
      << files.LanguageFileName
      << "\n"
         "An installed formtweak keeps them in $XDG_CONFIG_HOME/formtweak/ (by default\n"
         "~/.config/formtweak/); run from its build folder or an unpacked copy, it keeps\n"
         "them beside its executable while that folder is writable.\n";
}

// Prints the VNC password and its file on out, or why there is none on err.
int PrintVncPassword(std::ostream& out, std::ostream& err) {
  const VncPasswordFile file = LocateVncPasswordFile();
  try {
    const std::string password = ReadOrMakeVncPassword(file);
    // Nothing reaches out until the password has been obtained, so a refusal leaves out without a
    // partial answer. Only a formlib::Exception becomes status 1; other exceptions pass to the
    // caller.
    out << password << '\n' << file.path << '\n';
    return 0;
  } catch (const formlib::Exception& refusal) {
    err << "formtweak: refusing the VNC password file " << file.path << ": " << refusal.Message()
        << '\n';
    return 1;
  }
}

}  // namespace

std::optional<int> AnswerCommandLine(const std::vector<std::string>& arguments,
                                     const std::string& exe_name, std::ostream& out,
                                     std::ostream& err) {
  bool help = false;
  bool version = false;
  bool vnc_password = false;
  for (const std::string& argument : arguments) {
    if (argument == "-h" || argument == "--help") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (argument == "--vnc-password") {
      vnc_password = true;
    } else {
      // Only the first character decides the wording: "-x" and a lone "-" are unknown options, "x"
      // and an empty argument are unexpected arguments.
      err << "formtweak: " << (argument.starts_with('-') ? "unknown option" : "unexpected argument")
          << " '" << argument << "'\nTry 'formtweak --help' for more information.\n";
      return kUsageError;
    }
  }
  // When several options are given, help wins over version and version over the password, whatever
  // their order: "--version -h" prints the help.
  if (help) {
    PrintHelp(exe_name, out);
  } else if (version) {
    out << "formtweak " << FORMTWEAK_VERSION << '\n';
  } else if (vnc_password) {
    return PrintVncPassword(out, err);
  } else {
    // Reached only with no arguments at all, since each one either set a flag or ended the loop
    // with an error.
    return std::nullopt;
  }
  return 0;
}
