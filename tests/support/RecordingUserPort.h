#pragma once

#include <deque>
#include <string>
#include <vector>

#include "util/UserPort.h"

// A user port for tests: records every notice and confirmation and answers
// confirmations from a script (OK when the script is empty).
class RecordingUserPort final : public UserPort {
 public:
  struct Entry {
    enum Kind { kNotice, kConfirm } kind;
    std::string text;
    std::string title;
  };

  void Notify(const std::string& text) override;
  bool Confirm(const std::string& text, const std::string& title) override;
  void ProgressBegin(const std::string& caption, int maximum) override;
  void ProgressStep(int position) override;
  void ProgressEnd() override;

  // Queues the answers of the next confirmations (true OK, false Cancel).
  void ScriptAnswers(std::initializer_list<bool> answers);
  void Reset();

  // Texts of all notices, in order.
  std::vector<std::string> Notices() const;
  // Texts of all confirmations, in order.
  std::vector<std::string> Confirmations() const;

  std::vector<Entry> entries;
  std::deque<bool> answers;
  int progressBegun = 0;
  int progressEnded = 0;
  int lastProgress = 0;
  // Every progress position in order.
  std::vector<int> progressSteps;
};
