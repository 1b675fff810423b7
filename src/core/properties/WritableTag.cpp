#include "properties/WritableTag.h"

#include "util/UserPort.h"

bool IsOneWordText(const std::string& text) {
  return !text.empty() && text[0] != '<' && text.find_first_of(" \t,") == std::string::npos;
}

bool IsWritableTagText(const std::string& tag) { return tag != "Undefined!" && tag != "0" && IsOneWordText(tag); }

bool IsWritableTag(const std::string& tag) {
  const bool ok = IsWritableTagText(tag);
  if (!ok) UserPort::Current().Notify("Invalid Tag!");
  return ok;
}

bool IsWritableLoadCaseTag(const std::string& tag) { return tag == "0" || IsWritableTag(tag); }
