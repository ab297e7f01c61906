/*
 * Records an input file's name in m.io.inputs, then refuses it if it clashes with the run's own
 * output names or an earlier weather file. Clashes are judged on the path_key form, while the name
 * is added as given.
 */
#include "input/input_names.h"

#include <string>
#include <utility>

#include "common/input_error.h"
#include "common/text_input.h"
#include "input/report_files.h"
#include "state/model.h"

namespace ws {

namespace {

std::string naming(const InputFiles::Entry& e) {
  return e.line > 0 ? e.by + " line " + std::to_string(e.line) : e.by;
}

}  // namespace

// An empty name adds nothing. The weather lookup precedes the add, so a match is an earlier entry
// and not this one.
void name_input(Model& m, std::string name, const std::string& by, long line, const char* weather) {
  if (name.empty()) return;
  const std::string key = path_key(name);
  std::string twice;  // where the weather file is named before
  if (weather)
    if (const InputFiles::Entry* other = m.io.inputs.find_weather(key))
      twice = naming(*other) + " as the " + other->kind + " file";
  // Added before it may be refused, so that the failed run leaves it be.
  m.io.inputs.add(name, by, line, weather);
  if (key == kCompletionMarker)
    throw InputError(by, line, name, "the file named here has the name of the completion marker of the run");
  if (is_report_name(key))
    throw InputError(by, line, name, "the file named here has the name of a report of the run, which would replace it");
  // Only filled when weather is not null, so appending weather here is valid.
  if (!twice.empty())
    throw InputError(by, line, name,
                     std::string("the file named here as the ") + weather + " file is also named on " + twice);
}

// Takes the line from the reader, so call it before reading further.
void name_input(Model& m, std::string name, const TextReader& by, const char* weather) {
  name_input(m, std::move(name), by.name(), by.line_number(), weather);
}

}  // namespace ws
