/*
 * Holds the one pointer through which callers reach the user, and the silent port it falls back
 * to. The pointer starts at silentPort and Install never stores null, so Current can dereference
 * it unchecked.
 */
#include "util/UserPort.h"

namespace {

class SilentUserPort final : public UserPort {
 public:
  void Notify(const std::string&) override {}
  bool Confirm(const std::string&, const std::string&) override { return true; }
  std::optional<std::string> InputText(const std::string&, const std::string&,
                                       const std::string& defaultText) override {
    return defaultText;
  }
  void ProgressBegin(const std::string&, int) override {}
  void ProgressStep(int) override {}
  void ProgressEnd() override {}
};

SilentUserPort silentPort;
UserPort* currentPort = &silentPort;

}  // namespace

// Drops the details but calls the virtual Notify, so a port that overrides only the plain form
// still gets the text.
void UserPort::NotifyWithDetails(const std::string& text, const std::string&) { Notify(text); }

bool UserPort::ConfirmWithDetails(const std::string& text, const std::string& title, const std::string&) {
  return Confirm(text, title);
}

void UserPort::Refuse(const std::string& text, FieldRef) { Notify(text); }

UserPort::SaveAnswer UserPort::AskToSave(const std::string&, const std::string&) { return SaveAnswer::kDiscard; }

UserPort& UserPort::Current() { return *currentPort; }

UserPort* UserPort::Install(UserPort* port) {
  // The silent port is reported as null, which can be handed back to Install to restore it.
  UserPort* previous = currentPort == &silentPort ? nullptr : currentPort;
  currentPort = port ? port : &silentPort;
  return previous;
}
