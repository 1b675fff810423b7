#include "properties/WritableTag.h"

#include "util/UserPort.h"

bool IsOneWordText(const std::string& text) {
  // A line break inside would end the line it is written on.
  return !text.empty() && text[0] != '<' && text.find_first_of(" \t,\r\n") == std::string::npos;
}

bool IsWritableTagText(const std::string& tag) { return tag != "Undefined!" && tag != "0" && IsOneWordText(tag); }

bool IsWritableTag(const std::string& tag) {
  const bool ok = IsWritableTagText(tag);
  if (!ok) UserPort::Current().Notify("Invalid Tag!");
  return ok;
}

bool IsWritableLoadCaseTag(const std::string& tag) { return tag == "0" || IsWritableTag(tag); }
