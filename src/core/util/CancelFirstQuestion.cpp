/*
 * A cross cast finds whether the current port also offers the Cancel-first question; otherwise
 * Confirm asks.
 */
#include "util/CancelFirstQuestion.h"

#include "util/UserPort.h"

bool ConfirmCancelFirst(const std::string& text, const std::string& title) {
  UserPort& port = UserPort::Current();
  if (auto* asker = dynamic_cast<CancelFirstQuestion*>(&port)) return asker->ConfirmCancelFirst(text, title);
  return port.Confirm(text, title);
}
