#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Node and element histories are long, so the solver splits them over part
// files of at most a budget of bytes each: part i (from 1) holds the steps
// (i - 1) * P + 1 to i * P, where P, the steps per part, is the budget
// divided by the bytes of one step. A short history is one unnumbered file.
// This file holds the split rule, the finding and checking of the part files
// beside a stem, and the ordered list of readers attached to them.

// What one kind of history file holds per step and model object.
struct HistoryKind {
  const char* extension;  // ".showNode" or ".showElem"
  int recordBytes;        // 152 (19 doubles) or 1600 (200 doubles)
};
inline constexpr HistoryKind kNodeHistory{".showNode", 152};
inline constexpr HistoryKind kElementHistory{".showElem", 1600};

// P = budget * 1024 div (count * recordBytes), in 64-bit arithmetic and
// capped at the largest 32-bit integer; 0 when count is not positive or one
// step is larger than the budget.
int StepsPerPart(int budgetKiB, int count, int recordBytes);

// One history file found and checked: where it is, the name it was looked
// for under (the one messages show), the steps of the parts before it and
// the steps it holds.
struct HistoryPartFile {
  std::string path;
  std::string name;
  int firstStep = 0;
  int steps = 0;
};

// The history files of `kind` beside `stem` for a model of `count` objects
// and a history of `steps` steps split `stepsPerPart` to a part. The numbered
// parts 1, 2, ... are taken up to the first one missing (or the first one
// past step `steps`); without part 1 the unnumbered file is taken. Nothing is
// trusted: the model's numbering (`numbersMatch`), the count, the steps and
// the size of every file must fit together, so that every record a reader
// later asks for lies in its file. On failure the user is told (the file's
// name followed by "  does not exist!" or "  does not match the model!"),
// `parts` is emptied and false is returned.
bool FindHistoryFiles(const std::string& stem, const HistoryKind& kind, int count, int steps,
                      int stepsPerPart, bool numbersMatch, std::vector<HistoryPartFile>& parts,
                      bool& numbered);

// The ordered readers of one history, one per part file, owned by the list.
// `Reader` is built from (path, name) and has a public `FirstStep`.
template <class Reader>
class HistoryParts {
 public:
  HistoryParts() = default;
  HistoryParts(const HistoryParts&) = delete;
  HistoryParts& operator=(const HistoryParts&) = delete;

  // Frees the readers, then attaches one to each history file that
  // FindHistoryFiles accepts, with its first step. False, with nothing
  // attached, when it accepts none.
  bool Attach(const std::string& stem, const HistoryKind& kind, int count, int steps,
              int stepsPerPart, bool numbersMatch) {
    Free();
    stem_ = stem;
    extension_ = kind.extension;
    stepsPerPart_ = stepsPerPart;
    std::vector<HistoryPartFile> files;
    bool numbered = true;
    if (!FindHistoryFiles(stem, kind, count, steps, stepsPerPart, numbersMatch, files, numbered))
      return false;
    numbered_ = numbered;
    for (const HistoryPartFile& file : files) {
      owned_.push_back(std::make_unique<Reader>(file.path, file.name));
      owned_.back()->FirstStep = file.firstStep;
      readers_.push_back(owned_.back().get());
    }
    if (!numbered_) current_ = readers_.front();
    return true;
  }

  // Deletes every reader; the list is empty, there is no current reader and
  // the history counts as numbered again.
  void Free() {
    readers_.clear();
    owned_.clear();
    current_ = nullptr;
    numbered_ = true;
  }

  // Index in the list of the reader of step `s` (from 1): (s - 1) div P
  // for numbered parts, else 0. -1 for a step below 1 or numbered parts of
  // no steps.
  int PartIndexOfStep(int s) const {
    if (s < 1) return -1;
    if (!numbered_) return 0;
    if (stepsPerPart_ <= 0) return -1;
    return (s - 1) / stepsPerPart_;
  }

  // The reader of step `s`, or null. A step in a part past the attached ones
  // tells the user "<that part's name>  does not exist!".
  Reader* ReaderOfStep(int s) const;

  // The list in part order (callers may keep a copy while the list lives).
  const std::vector<Reader*>& Readers() const { return readers_; }
  // The reader of the unnumbered file; null when numbered parts are attached.
  Reader* Current() const { return current_; }
  bool Numbered() const { return numbered_; }
  int StepsPerPart() const { return stepsPerPart_; }
  bool Empty() const { return readers_.empty(); }

 private:
  std::vector<std::unique_ptr<Reader>> owned_;
  std::vector<Reader*> readers_;
  Reader* current_ = nullptr;
  bool numbered_ = true;
  int stepsPerPart_ = 0;
  std::string stem_;
  std::string extension_;
};

// Tells the user that part `index` (from 0) of the history is missing.
void ReportMissingPart(const std::string& stem, const std::string& extension, int index);

template <class Reader>
Reader* HistoryParts<Reader>::ReaderOfStep(int s) const {
  const int index = PartIndexOfStep(s);
  if (index < 0 || readers_.empty()) return nullptr;
  if (static_cast<std::size_t>(index) >= readers_.size()) {
    ReportMissingPart(stem_, extension_, index);
    return nullptr;
  }
  return readers_[static_cast<std::size_t>(index)];
}
