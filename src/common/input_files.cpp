/*
 * Lists input files in the order added and finds them by normalised path, so that open() can hand
 * the reader the file and line naming the input.
 */
#include "common/input_files.h"

#include <filesystem>
#include <utility>

#include "common/text_input.h"

namespace ws {

std::string path_key(std::string_view name) {
  if (name.find('/') == std::string_view::npos) return std::string(name);
  // Normalising works on the text alone, without asking the disk: "b/../a" gives "a", and symbolic
  // links stay unresolved.
  return std::filesystem::path(name).lexically_normal().string();
}

bool leaves_directory(const std::string& key) {
  const std::filesystem::path p(key);
  // Testing the first component is enough because normalising leaves ".." only at the front of a
  // relative path: "a/../../b" arrives as "../b".
  return p.is_absolute() || (!p.empty() && *p.begin() == "..");
}

void InputFiles::add(std::string name, std::string by, long line, const char* kind) {
  if (name.empty()) return;
  std::string key = path_key(name);
  entries_.push_back(Entry{std::move(name), std::move(key), std::move(by), line, kind});
}

const InputFiles::Entry* InputFiles::find(std::string_view name) const {
  const std::string key = path_key(name);
  for (const Entry& e : entries_)
    if (e.key == key) return &e;
  return nullptr;
}

const InputFiles::Entry* InputFiles::find_weather(const std::string& key) const {
  for (const Entry& e : entries_)
    if (e.kind && e.key == key) return &e;
  return nullptr;
}

void InputFiles::open(TextReader& in, std::string name) const {
  const Entry* e = find(name);
  if (e && !e->by.empty()) in.open(std::move(name), e->by, e->line);
  else in.open(std::move(name));
}

}  // namespace ws
