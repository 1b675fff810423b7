#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

// Helpers shared by the presenters of the definition dialogs.

// The text of a tag field with every blank left out; shows "Incorrect
// Format" once for each blank dropped.
std::string DropTagBlanks(const std::string& text);

// The tag proposed for a copy of `tag`: the tag, "_" and the smallest number
// from 1 that `accepted` takes.
std::string CopyTag(const std::string& tag, const std::function<bool(const std::string&)>& accepted);

// A display colour (components 0 to 1) as a colour panel shows it: each
// component times 255, truncated.
std::array<int, 3> ColorBytes(const std::array<float, 3>& color);
// The colour back from the panel's bytes: byte / 255 for each component.
// Every byte survives the trip through ColorBytes.
std::array<float, 3> ColorOfBytes(const std::array<int, 3>& bytes);

// Reads a number field: the text trimmed of blanks and tabs must form a
// number in the classic notation that a float keeps (SingleKeeps: not
// beyond a float's range, and 0 or not below its smallest normal number).
// False, `value` untouched, otherwise; nothing is shown.
bool ParseFieldFloat(const std::string& text, float& value);
// The same in double precision.
bool ParseFieldDouble(const std::string& text, double& value);
// The same for a whole-number field (32 bits).
bool ParseFieldInt(const std::string& text, int& value);
// A whole-number field that takes a decimal number and keeps its whole part
// (toward zero); false when that part does not fit in 32 bits.
bool ParseFieldTruncated(const std::string& text, int& value);

// The kinds of number field that ParseFieldFloat, ParseFieldDouble and
// ParseFieldInt read.
enum class FieldKind { Single, Double, Whole };
// Why the text of the field labelled `label` does not convert as a field of
// `kind`, in a sentence naming the field, its text and the fault, as in
// "The spacing "1S" is not a number."; empty when it converts. A Single
// field refuses a number beyond a float's range ("is too large: at most
// 3.40282e+38.") and a nonzero one below its smallest normal number ("is
// too small: a number other than 0 must be at least 1.17549e-38 in size.").
std::string FieldRefusal(const std::string& label, const std::string& text, FieldKind kind);
// The sentence for a field whose text its dialog's reading has refused:
// FieldRefusal's, or, for a text FieldRefusal passes (blanks around a
// number, which a strict reading refuses), "The <label> "<text>" is not a
// number.". Never empty.
std::string NumberFieldSentence(const std::string& label, const std::string& text, FieldKind kind);
// The sentences for a number that converts but lies outside its field's
// range: "The Load Steps "-3" is not a whole number above 0." for a count,
// "The C1 "-0.5" is below 0." for a value that may be 0 but not negative.
std::string NotAboveZeroSentence(const std::string& label, const std::string& text);
std::string BelowZeroSentence(const std::string& label, const std::string& text);
// The dialog's own word for a refused field, `word`, followed by the
// sentence `why` that names the field: after a word that ends a sentence
// ("Please define the properties completely!") as the next sentence, after
// any other ("Invalid Value", "Error") behind a colon, as in "Invalid Value:
// the Load "1,5" is not a number.". Just `word` when `why` is empty.
std::string WithRefusal(const std::string& word, const std::string& why);
// Why `text`, typed into the field labelled `label`, cannot stand as one
// word of the project file (IsWritableTagText), as in "The Tag "G,1" holds a
// comma, which the project file cannot read back."; empty when it can.
std::string UnwritableWordSentence(const std::string& label, const std::string& text);
// Reads a field whose whole text must form a finite number (ParseStrictReal)
// that a field of `kind` holds (Single: one that fits a float). When it does
// not, the user is told why in a sentence naming the field (FieldRefusal),
// `value` is untouched and the answer is false.
bool ReadNamedReal(const std::string& label, const std::string& text, double& value,
                   FieldKind kind = FieldKind::Double);

// Why the number that the whole text of the field labelled `label` forms
// (no blanks around it) cannot be kept in single precision: a sentence
// naming the field, its text and the fault (FieldRefusal), as in "The C1
// "3.5e38" is too large: at most 3.40282e+38.", when the number lies beyond
// a float's range or a double's, or is nonzero below a float's smallest
// normal number ("1e-50"); empty when a float keeps it (ParseStrictSingle)
// or the text forms no number at all.
std::string SingleRangeRefusal(const std::string& label, const std::string& text);
// Reads a field whose value the model keeps in single precision
// (ParseStrictSingle). When the text does not read, the user is told why:
// a number a float does not keep in a sentence naming the field
// (SingleRangeRefusal), any other text with the dialog's own word
// `notANumber`; `value` is untouched and the answer is false.
bool ReadStrictSingle(const std::string& label, const std::string& text, float& value,
                      const std::string& notANumber);

// A number field that remembers the value it was filled from: while its text
// is still the text the dialog wrote, reading it gives that value, so that
// showing a number rounded and taking it back changes nothing.
class NumberField {
 public:
  // Shows `value` with the dialogs' number rule (in single precision).
  void Show(double value);
  // Shows the whole part of `value` as a decimal integer.
  void ShowWhole(double value);
  // Writes `text` as the dialog's own text standing for `value`.
  void Set(const std::string& text, double value);
  // Any other text, as typed by the user.
  void SetText(const std::string& text) { this->text = text; }
  const std::string& Text() const { return text; }
  // Shows the value every one of `values` has; a blank text when they differ
  // or there are none. Left blank, the field stands for each element's own
  // value (see Touched).
  void ShowCommon(const std::vector<double>& values);
  // True unless the text is still the one the dialog wrote: a field left as
  // shown changes nothing.
  bool Touched() const { return !Unchanged(); }

  // The value the field stands for; false when its text does not convert.
  bool Read(float& value) const;
  bool Read(double& value) const;
  // The same for a whole-number field (ParseFieldTruncated).
  bool ReadWhole(double& value) const;
  // Why the field, labelled `label`, does not read as a field of `kind`
  // (Single and Double: Read; Whole: ReadWhole), in a sentence naming it, its
  // text and the fault (FieldRefusal); empty when it reads.
  std::string Refusal(const std::string& label, FieldKind kind) const;

 private:
  bool Unchanged() const { return shown && text == shownText; }

  std::string text;
  std::string shownText;
  double shownValue = 0;
  bool shown = false;
};
