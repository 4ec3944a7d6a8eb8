#pragma once

// The program's start-up routine: creates the main form and the editor, then runs the message
// loop until the main form closes. An Exception that escapes is shown and ends the program.
// The form library (ApplicationScope) must exist. Returns the exit code.
int RunProgram();
