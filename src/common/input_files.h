// The files a run reads, each with the file and the line that name it:
// the list against which the files a run writes (reports, save files,
// the completion marker) are checked, so that no run overwrites its own
// input, and from which a file opened later in the run takes the line
// that named it for its messages.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ws {

class TextReader;

// A file name as the file system resolves it within the project
// directory: the same file for two names gives the same key ("./a" and
// "a", "b/../a" and "a").
std::string path_key(std::string_view name);

// A key, as path_key gives it, that reaches outside the project directory.
bool leaves_directory(const std::string& key);

class InputFiles {
 public:
  struct Entry {
    std::string name;  // as opened
    std::string key;   // path_key(name)
    std::string by;    // the file that names it ("" for a file of fixed name)
    long line = 0;     // the line of `by` that names it
    const char* kind = nullptr;  // the kind of weather it gives, for a weather file
  };

  // Adds a file; an empty name names no file.
  void add(std::string name, std::string by, long line, const char* kind = nullptr);
  // The first entry of the file of this name (by its key), or null.
  const Entry* find(std::string_view name) const;
  // The first weather file of this key, or null.
  const Entry* find_weather(const std::string& key) const;
  // Opens `in` on the file `name`, naming the line that names it when the
  // list holds it.
  void open(TextReader& in, std::string name) const;
  const std::vector<Entry>& entries() const { return entries_; }
  void clear() { entries_.clear(); }

 private:
  std::vector<Entry> entries_;
};

}  // namespace ws
