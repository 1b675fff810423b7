/*
 * Plays the user in tests: each box the program opens is appended to one list, entries, and any
 * question is answered at once from a queue the test filled beforehand. Confirmations, save
 * questions and input boxes have separate queues, so scripting one kind leaves the others alone.
 * The question is recorded before its queue is looked at, so it is logged even when a default
 * answers it. The query methods filter entries by kind and keep the order of asking. Progress
 * calls go to their own counters and leave entries untouched.
 */
#include "support/RecordingUserPort.h"

void RecordingUserPort::Notify(const std::string& text) {
  entries.push_back({Entry::kNotice, text, ""});
}

void RecordingUserPort::Refuse(const std::string& text, FieldRef field) {
  // Filed under the same kind as a plain notice, so Notices() lists refusals too; only field and
  // row set them apart.
  entries.push_back({Entry::kNotice, text, ""});
  entries.back().field = field.field;
  entries.back().row = field.row;
}

bool RecordingUserPort::Confirm(const std::string& text, const std::string& title) {
  entries.push_back({Entry::kConfirm, text, title});
  if (answers.empty()) return true;
  bool answer = answers.front();
  answers.pop_front();
  return answer;
}

void RecordingUserPort::NotifyWithDetails(const std::string& text, const std::string& details) {
  // The members are filled by position: the two empty strings take title and defaultText, so that
  // details lands in its own member.
  entries.push_back({Entry::kNotice, text, "", "", details});
}

bool RecordingUserPort::ConfirmWithDetails(const std::string& text, const std::string& title,
                                           const std::string& details) {
  const bool answer = Confirm(text, title);
  // Confirm has just appended its entry, so the last one is this question's.
  entries.back().details = details;
  return answer;
}

UserPort::SaveAnswer RecordingUserPort::AskToSave(const std::string& text, const std::string& title) {
  entries.push_back({Entry::kSaveQuestion, text, title});
  if (saveAnswers.empty()) return SaveAnswer::kDiscard;
  const SaveAnswer answer = saveAnswers.front();
  saveAnswers.pop_front();
  return answer;
}

std::optional<std::string> RecordingUserPort::InputText(const std::string& caption, const std::string& prompt,
                                                        const std::string& defaultText) {
  entries.push_back({Entry::kInput, prompt, caption, defaultText});
  if (inputs.empty()) return defaultText;
  std::optional<std::string> typed = inputs.front();
  inputs.pop_front();
  return typed;
}

void RecordingUserPort::ProgressBegin(const std::string&, int) { ++progressBegun; }
void RecordingUserPort::ProgressStep(int position) {
  lastProgress = position;
  progressSteps.push_back(position);
}
void RecordingUserPort::ProgressEnd() { ++progressEnded; }

void RecordingUserPort::ScriptAnswers(std::initializer_list<bool> list) {
  // Appends to what is still queued: true, then false in a second call, answers true, false, and
  // then true again from the empty queue.
  answers.insert(answers.end(), list.begin(), list.end());
}

void RecordingUserPort::ScriptSaveAnswers(std::initializer_list<SaveAnswer> list) {
  saveAnswers.insert(saveAnswers.end(), list.begin(), list.end());
}

void RecordingUserPort::ScriptInputs(std::initializer_list<std::optional<std::string>> list) {
  inputs.insert(inputs.end(), list.begin(), list.end());
}

void RecordingUserPort::Reset() {
  entries.clear();
  answers.clear();
  inputs.clear();
  saveAnswers.clear();
  // Answers not yet used are dropped along with the records, so a script must be queued after a
  // reset.
  progressBegun = progressEnded = lastProgress = 0;
  progressSteps.clear();
}

std::vector<std::string> RecordingUserPort::Notices() const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (e.kind == Entry::kNotice) out.push_back(e.text);
  return out;
}

std::vector<std::string> RecordingUserPort::Confirmations() const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (e.kind == Entry::kConfirm) out.push_back(e.text);
  return out;
}

std::vector<std::string> RecordingUserPort::SaveQuestions() const {
  std::vector<std::string> out;
  for (const Entry& e : entries)
    if (e.kind == Entry::kSaveQuestion) out.push_back(e.text);
  return out;
}

std::vector<RecordingUserPort::Entry> RecordingUserPort::Inputs() const {
  std::vector<Entry> out;
  for (const Entry& e : entries)
    if (e.kind == Entry::kInput) out.push_back(e);
  return out;
}

std::vector<std::string> RecordingUserPort::Details() const {
  std::vector<std::string> out;
  // Save questions and input boxes are skipped, so positions here need not match those in entries.
  for (const Entry& e : entries)
    if (e.kind == Entry::kNotice || e.kind == Entry::kConfirm) out.push_back(e.details);
  return out;
}
