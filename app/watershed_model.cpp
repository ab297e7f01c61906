/*
 * Runs the program and returns its result as the exit status.
 */
#include "control/main_program.h"

int main() { return ws::run_program(false); }
