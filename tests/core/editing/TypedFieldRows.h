#pragma once

#include <string>
#include <vector>

// A row of the table of typed number fields: the dialog, the field's name,
// and the numbers that make sense where the field stands, stated from what
// the field means (as NumberDomain::Describe words them: "any number", "at
// least 0", "above 0", "from 0 to 1", …).
struct TypedFieldRow {
  const char* dialog;
  const char* label;
  const char* domain;
};

// The rows of one group of dialogs, kept in the table while the program runs.
struct TypedFieldRows {
  explicit TypedFieldRows(std::vector<TypedFieldRow> rows);
  // Every row of every group.
  static std::vector<TypedFieldRow>& All();
};
