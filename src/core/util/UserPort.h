#pragma once

#include <optional>
#include <string>

// The field a refusal is about: the identity the windows bind the field to
// (its TypedField), and the row of its list (-1: the field itself).
struct FieldRef {
  const void* field = nullptr;
  int row = -1;
};

// The one way the model talks to the person using the program: plain notices,
// OK/Cancel confirmations, single values asked for in an input box, and
// progress. The desktop program installs an implementation with message
// boxes; tests install a recorder with scripted answers. With nothing
// installed, notices are dropped, confirmations answer OK, input boxes give
// their default text as if confirmed, and progress is ignored.
class UserPort {
 public:
  virtual ~UserPort() = default;

  // A plain message box with one OK button.
  virtual void Notify(const std::string& text) = 0;
  // A box titled `title` with OK and Cancel; true on OK.
  virtual bool Confirm(const std::string& text, const std::string& title) = 0;
  // The same boxes for a text that names many things: `text` says how many
  // and names the first (see ShortText.h), `details` is the whole list,
  // which the user unfolds and scrolls in the box. Without an override the
  // box shows `text` alone.
  virtual void NotifyWithDetails(const std::string& text, const std::string& details);
  virtual bool ConfirmWithDetails(const std::string& text, const std::string& title, const std::string& details);
  // A plain box refusing what the user typed into one field, which `text`
  // names: once it is answered, the window that asked has the keyboard in
  // that field (or row) with its text selected. Without an override, a
  // plain notice.
  virtual void Refuse(const std::string& text, FieldRef field);
  // What the user chose when asked whether to save the model first.
  enum class SaveAnswer { kSave, kDiscard, kCancel };
  // A box titled `title` with Save, Discard and Cancel. Without an override
  // the answer is Discard, which closes as a plain confirmation would.
  virtual SaveAnswer AskToSave(const std::string& text, const std::string& title);
  // An input box captioned `caption` that asks for one value with `prompt`
  // and shows `defaultText` ready to edit. The text on OK; nothing on
  // Cancel, which ends the asking action with nothing changed.
  virtual std::optional<std::string> InputText(const std::string& caption, const std::string& prompt,
                                               const std::string& defaultText) = 0;

  // Progress of a long read or write: Begin, any number of Step, then End.
  virtual void ProgressBegin(const std::string& caption, int maximum) = 0;
  virtual void ProgressStep(int position) = 0;
  virtual void ProgressEnd() = 0;

  // The port in use; never null.
  static UserPort& Current();
  // Installs `port` (not owned) and returns the previous one; null restores
  // the silent default.
  static UserPort* Install(UserPort* port);
};

// Title of every confirmation box.
inline constexpr const char* kPleaseNote = "Please note!";
