// Process start on Linux: posix_spawnp of a command line's first word, found
// on PATH as execvp finds it, with the rest as its arguments. The window
// state has no meaning here and is ignored: a Linux program places its own
// windows.
#pragma once

#include <string>

namespace launcher::posix {

// Notes the signal dispositions and mask the program was started with, for
// the programs it starts. Called first thing in main, before the program or
// a library changes them; until then a started program gets every signal's
// default and an empty mask.
void remember_start_signals();

// Starts the program without waiting for it. Throws Failure (errno's number
// and text) when it cannot be started.
void spawn_command_line(const std::string& command_line);

}  // namespace launcher::posix
