/*
 * Turns typed text into a number for the model or into a one-sentence refusal. A field enters a
 * shared registry when it is constructed and leaves it when destroyed. Reading trims blanks,
 * parses strictly, rounds for a single-precision field, tests the domain and only then writes the
 * caller's value. Read reports success as an empty string; the Take overloads wrap it, tell the
 * user of a refusal and give a bool instead.
 */
#include "editing/TypedField.h"

#include <algorithm>
#include <cmath>

#include "editing/StrictNumber.h"

namespace {

// The vector is built on first use because fields are static objects in several source files,
// whose order of construction is not fixed. It is complete before the first field is, so it also
// outlives the fields at exit.
std::vector<const TypedField*>& Registry() {
  static std::vector<const TypedField*> fields;
  return fields;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

// The tables of fields, each in a file of its own; naming them here links
// every table into any program that reads a field.
extern const int kAssignmentFieldTable;
extern const int kDefinitionFieldTable;
extern const int kSectionFieldTable;
extern const int kGeometryFieldTable;
extern const int kAnalysisFieldTable;

TypedField::TypedField(const char* dialog, const char* label, FieldKind kind, NumberDomain domain,
                       const char* meaning)
    : dialog(dialog), label(label), kind(kind), domain(domain), meaning(meaning) {
  Registry().push_back(this);
}

TypedField::~TypedField() {
  std::vector<const TypedField*>& fields = Registry();
  // Without this the registry would keep a pointer to a destroyed field. Fields cannot be copied,
  // so each one stands in the list under a single address.
  fields.erase(std::remove(fields.begin(), fields.end(), this), fields.end());
}

const std::vector<const TypedField*>& TypedField::All() {
  static const int tables =
      kAssignmentFieldTable + kDefinitionFieldTable + kSectionFieldTable + kGeometryFieldTable + kAnalysisFieldTable;
  (void)tables;
  return Registry();
}

std::string TypedField::DomainRefusal(const std::string& text, double value, const std::string& name) const {
  std::string fault = domain.Fault(value, kind == FieldKind::Whole);
  if (fault.empty()) return {};
  // The fault's last character, its full stop, gives way to a colon and the meaning: "is above 1."
  // becomes "is above 1: the position is ...". A fault text must therefore end in a full stop.
  if (!meaning.empty()) fault = fault.substr(0, fault.size() - 1) + ": " + meaning + ".";
  return "The " + (name.empty() ? label : name) + " \"" + text + "\" " + fault;
}

std::string TypedField::Refusal(const std::string& text, const std::string& name) const {
  double value = 0;
  // The number read is thrown away; going through Read keeps this answer the same as that of a
  // real reading.
  if (kind == FieldKind::Whole) {
    int whole = 0;
    return Read(text, whole, name);
  }
  return Read(text, value, name);
}

std::string TypedField::Read(const std::string& text, double& value, const std::string& name) const {
  const std::string& named = name.empty() ? label : name;
  // A whole-number field goes through the int overload even when the caller wants a double, so
  // "2.5" is refused here rather than cut to 2.
  if (kind == FieldKind::Whole) {
    int whole = 0;
    std::string why = Read(text, whole, name);
    if (why.empty()) value = whole;
    return why;
  }
  double read = 0;
  if (!ParseStrictReal(Trimmed(text), read)) return NumberFieldSentence(named, text, kind);
  if (kind == FieldKind::Single) {
    if (!SingleKeeps(read)) return NumberFieldSentence(named, text, kind);
    // Rounding comes before the domain test, so the test sees the number the field will give:
    // 1.00000001, once accepted as a single, becomes exactly 1 and is not above an upper bound of
    // 1.
    read = static_cast<float>(read);
  }
  if (std::string why = DomainRefusal(text, read, name); !why.empty()) return why;
  value = read;
  return {};
}

std::string TypedField::Read(const std::string& text, float& value, const std::string& name) const {
  double read = 0;
  std::string why = Read(text, read, name);
  // This loses nothing for a Single field, whose value the double overload has already rounded to
  // float.
  if (why.empty()) value = static_cast<float>(read);
  return why;
}

std::string TypedField::Read(const std::string& text, int& value, const std::string& name) const {
  const std::string& named = name.empty() ? label : name;
  int read = 0;
  // The wording is that of a whole number whatever the field's own kind, since the target is an
  // int.
  if (!ParseStrictInt(Trimmed(text), read)) return NumberFieldSentence(named, text, FieldKind::Whole);
  if (std::string why = DomainRefusal(text, read, name); !why.empty()) return why;
  value = read;
  return {};
}

std::string TypedField::Read(const NumberField& field, double& value, const std::string& name) const {
  // An untouched field that cannot give its value falls back to its text, which then passes the
  // full check, domain included.
  if (!field.Touched()) return field.Read(value) ? std::string() : Read(field.Text(), value, name);
  if (kind != FieldKind::Whole) return Read(field.Text(), value, name);
  // A whole-number field keeps the whole part of a decimal number.
  double whole = 0;
  if (!field.ReadWhole(whole)) return field.Refusal(name.empty() ? label : name, FieldKind::Whole);
  // The domain judges the whole part while the message quotes the text as typed: "2.7" is tested
  // as 2.
  if (std::string why = DomainRefusal(field.Text(), whole, name); !why.empty()) return why;
  value = whole;
  return {};
}

std::string TypedField::Read(const NumberField& field, float& value, const std::string& name) const {
  double read = 0;
  std::string why = Read(field, read, name);
  if (why.empty()) value = static_cast<float>(read);
  return why;
}

bool TypedField::Refuse(const std::string& word, const std::string& why, int row) const {
  UserPort::Current().Refuse(WithRefusal(word, why), At(row));
  return false;
}

namespace {

// Shared body of the Take overloads: the types of `text` and `value` pick the Read overload.
// Refuse runs only when a reason came back, and its constant false becomes the result.
template <class Text, class Value>
bool TakeOne(const TypedField& field, const Text& text, Value& value, const std::string& word, int row,
             const std::string& name) {
  std::string why = field.Read(text, value, name);
  return why.empty() || field.Refuse(word, why, row);
}

}  // namespace

bool TypedField::Take(const std::string& text, double& value, const std::string& word, int row,
                      const std::string& name) const {
  return TakeOne(*this, text, value, word, row, name);
}
bool TypedField::Take(const std::string& text, float& value, const std::string& word, int row,
                      const std::string& name) const {
  return TakeOne(*this, text, value, word, row, name);
}
bool TypedField::Take(const std::string& text, int& value, const std::string& word, int row,
                      const std::string& name) const {
  return TakeOne(*this, text, value, word, row, name);
}
bool TypedField::Take(const NumberField& field, double& value, const std::string& word, int row,
                      const std::string& name) const {
  return TakeOne(*this, field, value, word, row, name);
}
bool TypedField::Take(const NumberField& field, float& value, const std::string& word, int row,
                      const std::string& name) const {
  return TakeOne(*this, field, value, word, row, name);
}
