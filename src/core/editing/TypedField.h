#pragma once

#include <string>
#include <vector>

#include "editing/DefinitionFields.h"
#include "editing/NumberDomain.h"
#include "util/UserPort.h"

// One field of a dialog into which the user types a number that reaches the
// model: the dialog it stands in (the window's caption), the field's name
// (its label, as the dialog's refusals name it), the kind of number it holds
// and the numbers that make sense where it stands (its domain), with a few
// words on what the field means where the domain alone does not say why.
//
// Every such field is defined once, in the tables of TypedFields*.cpp, and
// every dialog reads its typed numbers through its field: the field's name,
// its domain and its refusal stay in one place. A refusal made here names
// its field to the user port, so the window that asked puts the keyboard
// back into that very field (or row of a list) once the box is answered.
//
// A field left as the dialog showed it is not read as typed: it gives the
// value it was filled from, whatever its domain, since the user changed
// nothing there.
class TypedField {
 public:
  TypedField(const char* dialog, const char* label, FieldKind kind, NumberDomain domain = NumberDomain::Any(),
             const char* meaning = "");
  ~TypedField();
  TypedField(const TypedField&) = delete;
  TypedField& operator=(const TypedField&) = delete;

  const std::string& Dialog() const { return dialog; }
  const std::string& Label() const { return label; }
  FieldKind Kind() const { return kind; }
  const NumberDomain& Domain() const { return domain; }
  // The words after the fault of a value outside the domain ("the position
  // is a fraction of the length, 0 at end i and 1 at end j"); may be empty.
  const std::string& Meaning() const { return meaning; }

  // Why `text` cannot stand in the field, as one sentence naming the field
  // by `name` (empty: its label; a row of a list as "Position of row 2"), its
  // text and the fault: a text that forms no number of the field's kind
  // (FieldRefusal), then a number outside the domain, as in "The Relative
  // Position From I node "1.5" is above 1: the position is a fraction of
  // the length, 0 at end i and 1 at end j.". Empty when it stands.
  std::string Refusal(const std::string& text, const std::string& name = {}) const;
  // The domain's part alone, for `value` read from `text`.
  std::string DomainRefusal(const std::string& text, double value, const std::string& name = {}) const;

  // Reads `text`: empty, `value` set, when it stands; else the refusal,
  // `value` untouched. Blanks around the number are dropped. A whole-number
  // field reads a whole number only.
  std::string Read(const std::string& text, double& value, const std::string& name = {}) const;
  std::string Read(const std::string& text, float& value, const std::string& name = {}) const;
  std::string Read(const std::string& text, int& value, const std::string& name = {}) const;
  // Reads a dialog's field: left as shown it gives its shown value;
  // otherwise its text as above (a whole-number field keeps the whole part
  // of a decimal number, as NumberField::ReadWhole does).
  std::string Read(const NumberField& field, double& value, const std::string& name = {}) const;
  std::string Read(const NumberField& field, float& value, const std::string& name = {}) const;

  // Tells the user `why` after the dialog's own word `word` (WithRefusal:
  // "Invalid Value: the Load/Length "x" is not a number.") and names this
  // field, row `row` of its list (-1: none), as the field refused. Always
  // false, so that a reading may end with `return field.Refuse(…)`.
  bool Refuse(const std::string& word, const std::string& why, int row = -1) const;

  // Read and, when the text does not stand, Refuse: true when `value` was
  // read.
  bool Take(const std::string& text, double& value, const std::string& word = {}, int row = -1,
            const std::string& name = {}) const;
  bool Take(const std::string& text, float& value, const std::string& word = {}, int row = -1,
            const std::string& name = {}) const;
  bool Take(const std::string& text, int& value, const std::string& word = {}, int row = -1,
            const std::string& name = {}) const;
  bool Take(const NumberField& field, double& value, const std::string& word = {}, int row = -1,
            const std::string& name = {}) const;
  bool Take(const NumberField& field, float& value, const std::string& word = {}, int row = -1,
            const std::string& name = {}) const;

  // The field (row `row` of its list) as the user port knows it.
  FieldRef At(int row = -1) const { return {this, row}; }

  // Every typed number field of the program, table by table.
  static const std::vector<const TypedField*>& All();

 private:
  std::string dialog;
  std::string label;
  FieldKind kind;
  NumberDomain domain;
  std::string meaning;
};
