#pragma once

#include <string>

#include "editing/DefinitionFields.h"

// The refusals of the analysis and output settings dialogs, which name the
// field they refuse after the dialog's own word for a refusal.

// `word` (the dialog's word, as "Please check your input data!" or "error")
// followed by `sentence`, which names the field: after a word ending in "!"
// the sentence follows as it is, after any other word it follows a colon
// with its first letter in lower case ("error: the Monitor Node is empty.").
std::string RefusalNamingField(const std::string& word, const std::string& sentence);

// Why the text of the number field labelled `label` does not convert as a
// field of `kind`, in a sentence naming the field and its text
// (FieldRefusal); a text FieldRefusal passes (blanks around a number) "is not
// a number".
std::string NumberFieldSentence(const std::string& label, const std::string& text, FieldKind kind);

// Why `text`, typed into the field labelled `label`, cannot stand as one
// word of the project file (IsWritableTagText), as in "The Tag "G,1" holds a
// comma, which the project file cannot read back."; empty when it can.
std::string UnwritableWordSentence(const std::string& label, const std::string& text);
