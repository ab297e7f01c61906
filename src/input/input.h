// Readers of the project directory, offered to the run control.
#pragma once

namespace ws {

struct Model;

// Counting pass: sets every dimension count from the project's files.
void getallo(Model& m);

}  // namespace ws
