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

// True when a text the project file holds as one word (a tag, a name, an
// axis) reads back as that word: not empty, no blank, tab, comma or line
// break inside, not starting with "<". Unlike a tag it may be "0" or
// "Undefined!".
bool IsOneWordText(const std::string& text);

// The tag of a load case a load dialog is to make: a writable tag, or "0",
// which project files carry as a case name. Otherwise shows "Invalid Tag!".
bool IsWritableLoadCaseTag(const std::string& tag);
