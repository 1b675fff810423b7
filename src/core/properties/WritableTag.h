#pragma once

#include <string>

// True when a definition's tag survives a round trip through the project
// file: not empty, not "Undefined!" or "0" (the file's words for no
// definition), no blank, tab or comma inside, not starting with "<".
// Otherwise shows "Invalid Tag!" and answers false. The definition dialogs
// check new and changed tags with it.
bool IsWritableTag(const std::string& tag);

// The same rule without a message, for the readers, which note such tags
// instead of showing a box for each.
bool IsWritableTagText(const std::string& tag);

// The tag of a load case a load dialog is to make: a writable tag, or "0",
// which project files carry as a case name. Otherwise shows "Invalid Tag!".
bool IsWritableLoadCaseTag(const std::string& tag);
