// Naming the files a run reads, where each is named: every reader that
// takes a file name from a line of its file adds the file to m.io.inputs.
#pragma once

#include <string>

namespace ws {

struct Model;
class TextReader;

// Adds the file `name` (as it is opened), named on line `line` of file
// `by`, to the files the run reads.  A name that a report of the program
// or its completion marker has ends the run naming that line, before any
// report is created; so does a weather file (`weather` the kind of
// weather it gives) that is also named for another kind, or for the same
// kind a second time.
void name_input(Model& m, std::string name, const std::string& by, long line, const char* weather = nullptr);
// The same for a name on the line just read of `by`.
void name_input(Model& m, std::string name, const TextReader& by, const char* weather = nullptr);

}  // namespace ws
