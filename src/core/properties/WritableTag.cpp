#include "properties/WritableTag.h"

#include "util/UserPort.h"

bool IsWritableTag(const std::string& tag) {
  bool ok = !tag.empty() && tag != "Undefined!" && tag != "0" && tag[0] != '<' &&
            tag.find_first_of(" \t,") == std::string::npos;
  if (!ok) UserPort::Current().Notify("Invalid Tag!");
  return ok;
}
