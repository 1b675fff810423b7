#pragma once

#include <string>

// A user port that can ask an OK/Cancel question with Cancel as the default
// button implements this beside UserPort: a question whose OK gives
// something up (a file replaced) is asked so, and a blind Return cancels.
class CancelFirstQuestion {
 public:
  virtual ~CancelFirstQuestion() = default;
  virtual bool ConfirmCancelFirst(const std::string& text, const std::string& title) = 0;
};

// Asks `text` in a box titled `title` through the current user port, with
// Cancel as the default button where the port can; otherwise as
// UserPort::Confirm asks. True on OK.
bool ConfirmCancelFirst(const std::string& text, const std::string& title);
