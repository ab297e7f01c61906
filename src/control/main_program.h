// The single entry point of both programs.
#pragma once

namespace ws {

struct Model;

// Runs one execution in the working directory and returns the exit
// status: 0 after a completed run (with "fin.fin" written), non-zero when
// the input or the memory ends it early.
int run_program(bool coupled);

// In the checked build, an operation that is invalid, divides by zero or
// overflows stops the program where it happens (the signal of a
// floating-point exception); elsewhere the environment stays as it is.
void enable_floating_point_traps();

// Start of an execution: the title and the banner on standard output.
void set_title(Model& m);
void write_banner();

}  // namespace ws
