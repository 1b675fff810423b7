#pragma once

#include <deque>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "util/UserPort.h"

// A user port for tests: records every notice, confirmation and input box and
// answers confirmations and input boxes from their scripts (OK, resp. the
// default text, when a script is empty).
class RecordingUserPort final : public UserPort {
 public:
  struct Entry {
    enum Kind { kNotice, kConfirm, kInput, kSaveQuestion } kind;
    // The notice, the question, or the input box's prompt.
    std::string text;
    // The confirmation's title, or the input box's caption.
    std::string title;
    // The input box's default text.
    std::string defaultText = {};
    // The whole list a notice or a confirmation lets the user unfold.
    std::string details = {};
    // The field a refusal named (FieldRef), none for any other entry.
    const void* field = nullptr;
    int row = -1;
  };

  void Notify(const std::string& text) override;
  bool Confirm(const std::string& text, const std::string& title) override;
  void NotifyWithDetails(const std::string& text, const std::string& details) override;
  bool ConfirmWithDetails(const std::string& text, const std::string& title, const std::string& details) override;
  // Recorded as a notice that names its field.
  void Refuse(const std::string& text, FieldRef field) override;
  std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                       const std::string& defaultText) override;
  SaveAnswer AskToSave(const std::string& text, const std::string& title) override;
  void ProgressBegin(const std::string& caption, int maximum) override;
  void ProgressStep(int position) override;
  void ProgressEnd() override;

  // Queues the answers of the next confirmations (true OK, false Cancel).
  void ScriptAnswers(std::initializer_list<bool> answers);
  // Queues the answers of the next "save first?" questions (Discard when
  // the script is empty).
  void ScriptSaveAnswers(std::initializer_list<SaveAnswer> list);
  // Queues what the next input boxes give: a text is typed and confirmed
  // with OK; std::nullopt presses Cancel. With the script empty, OK takes
  // the default text.
  void ScriptInputs(std::initializer_list<std::optional<std::string>> inputs);
  void Reset();

  // Texts of all notices, in order.
  std::vector<std::string> Notices() const;
  // Texts of all confirmations, in order.
  std::vector<std::string> Confirmations() const;
  // The parts to unfold of all notices and confirmations, in order (empty
  // for a box without one).
  std::vector<std::string> Details() const;
  // Texts of the "save first?" questions, in order.
  std::vector<std::string> SaveQuestions() const;
  // The input boxes asked, in order (caption, prompt, default text).
  std::vector<Entry> Inputs() const;

  std::vector<Entry> entries;
  std::deque<bool> answers;
  std::deque<std::optional<std::string>> inputs;
  std::deque<SaveAnswer> saveAnswers;
  int progressBegun = 0;
  int progressEnded = 0;
  int lastProgress = 0;
  // Every progress position in order.
  std::vector<int> progressSteps;
};
