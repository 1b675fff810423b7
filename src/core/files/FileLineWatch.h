#pragma once

#include <cstddef>
#include <streambuf>
#include <string>
#include <vector>

// Passes what a model file writer writes on to the file and notes each
// command line that a reader would not take whole: one of more than
// kFileLineCharacters characters or more than kFileLineWords words (words
// counted as the reader splits them). The first two lines, the file's
// first word and title, are not command lines and are not watched.
//
// The file stays as written (the solver reads its own lines); the notes let
// a save tell the user which lines an Open would cut.
class FileLineWatch : public std::streambuf {
 public:
  explicit FileLineWatch(std::streambuf* target);
  ~FileLineWatch() override;
  FileLineWatch(const FileLineWatch&) = delete;
  FileLineWatch& operator=(const FileLineWatch&) = delete;

  // Passes on what is still held and checks a last line without its end.
  // False when the file did not take everything.
  bool Finish();

  // The first three words of each line too long for a reader, in file order,
  // and how many such lines there were; a box names the first kNamedLines.
  const std::vector<std::string>& NamedLines() const { return named; }
  std::size_t OverlongCount() const { return named.size(); }
  static constexpr std::size_t kNamedLines = 10;

 protected:
  int_type overflow(int_type c) override;
  int sync() override;

 private:
  // Passes the held characters on and watches their lines.
  bool Pass();
  void Watch(const char* text, std::size_t size);
  void EndLine();

  std::streambuf* target;
  std::vector<char> held;
  // The current line's first characters (enough to judge it) and its full
  // length.
  std::string line;
  std::size_t lineLength = 0;
  std::size_t lineNumber = 0;
  // The first words of every overlong line.
  std::vector<std::string> named;
};
