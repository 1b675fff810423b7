#include "properties/WritableTag.h"

#include "util/UserPort.h"

bool IsWritableTagText(const std::string& tag) {
  return !tag.empty() && tag != "Undefined!" && tag != "0" && tag[0] != '<' &&
         tag.find_first_of(" \t,") == std::string::npos;
}

bool IsWritableTag(const std::string& tag) {
  const bool ok = IsWritableTagText(tag);
  if (!ok) UserPort::Current().Notify("Invalid Tag!");
  return ok;
}

bool IsWritableLoadCaseTag(const std::string& tag) { return tag == "0" || IsWritableTag(tag); }
