// A problem with the project's input that ends the run: a required value
// missing at the end of a file, a malformed value, a file that does not
// exist.  The main program prints the message once and exits non-zero.
#pragma once

#include <stdexcept>
#include <string>

namespace ws {

class InputError : public std::runtime_error {
 public:
  InputError(std::string file, long line, std::string text, std::string problem)
      : std::runtime_error(compose(file, line, text, problem)),
        file_(std::move(file)),
        line_(line),
        text_(std::move(text)),
        problem_(std::move(problem)) {}

  const std::string& file() const { return file_; }
  long line() const { return line_; }
  const std::string& text() const { return text_; }
  const std::string& problem() const { return problem_; }

 private:
  static std::string compose(const std::string& file, long line, const std::string& text,
                             const std::string& problem) {
    std::string s = file;
    if (line > 0) s += ", line " + std::to_string(line);
    s += ": " + problem;
    if (!text.empty()) s += ": \"" + text + "\"";
    return s;
  }

  std::string file_;
  long line_;
  std::string text_;
  std::string problem_;
};

}  // namespace ws
