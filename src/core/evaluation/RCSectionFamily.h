#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "properties/SectionFlyweight.h"

// What the reinforced-concrete and brick-wall section kinds share: the
// construction steps, the nine hinge materials named after the tag (found
// in the material registry or created there), the colour states, the
// placeholder backbones of MakeElastic and RemoveShearFailure, unit scaling
// of the properties and the project-file lines around each kind's own
// "GUI_Section" line.
//
// All RC values are in kilogram-force and centimetres whatever units the
// model shows; hinge materials the family creates carry kgf and cm units.
class RCSectionFamily : public SectionFlyweight {
 public:
  // False for the brick wall, which writes no factor and no bar lines.
  virtual bool WritesFactorsAndRebars() const { return true; }
  // The nine hinge slots in suffix order.
  enum HingeSlot : std::size_t { MzI = 0, MzJ, MyI, MyJ, VyI, VyJ, VzI, VzJ, PT, SlotCount };
  // Suffixes of the hinge-material names, in slot order.
  static const std::array<const char*, SlotCount>& HingeSuffixes();
  // The name of the hinge material of `slot` for a section tagged `tag`.
  static std::string HingeMaterialName(const std::string& tag, HingeSlot slot);

  // The tag whose hinge-material names a section newly made in the section
  // dialog under `tag` is built with: `tag` itself, unless a material of its
  // nine names is in use already (a section renamed after its materials were
  // made keeps their names, so its old tag may name them); then "tag_n" for
  // the smallest n from 1 none of whose nine names is taken, so that the new
  // section gets materials of its own. A material of those names that no one
  // uses is taken over as found. Sections read from a file are built under
  // the tag of the materials their line names instead (HingeOwnerTag).
  static std::string FreeHingeOwnerTag(const std::string& tag);
  // The tag of a section built under its hinge owner's tag and not yet
  // registered (the registry renames the sections it holds).
  void TagUnregistered(std::string tag) { SetTag(std::move(tag)); }

  // Colours of the section's states.
  static constexpr std::array<float, 3> kConstructedColor{0.0f, 1.0f, 1.0f};
  static constexpr std::array<float, 3> kEvaluatedColor{1.0f, 1.0f, 0.0f};
  static constexpr std::array<float, 3> kElasticColor{1.0f, 0.0f, 0.0f};
  static constexpr std::array<float, 3> kNoShearFailureColor{0.0f, 1.0f, 0.0f};
  // The parent name of a section derived from no other.
  static constexpr const char* kNoParent = "GUI_PARENT_SECTION_NONE";

  ~RCSectionFamily() override = default;

  // The common lines: the kind's "GUI_Section" line; unless the kind has
  // none, the factor line and one "GUI_REBAR" line per bar; the colour line;
  // the solver line "Section  BCSection03" with the factored properties.
  void Write(std::ostream& os) const override;
  // The kind's own "GUI_Section" line, line break included.
  virtual void WriteGUISectionLine(std::ostream& os) const = 0;

  // Red, and the placeholder backbone in every hinge material the kind
  // creates as Fracture02.
  void MakeElastic() override;
  // Green, and the placeholder backbone in the kind's shear hinge materials.
  void RemoveShearFailure() override;
  // Divide the properties (or the second property list) by a^2 (A, Avy,
  // Avz), a^3 (Sz, Sy) and a^4 (Iz, Iy, J). A zero factor changes nothing.
  void ConvertLengthUnit(double factor) override;
  void ConvertDisplayLengthUnit(double factor) override;

  // The bar-size texts of the section that are not designations of the bar
  // table (its bars' sizes, and the wall's three bar sizes), in order;
  // empty when all are known. The dialog and the evaluations refuse a
  // section that has one.
  virtual std::vector<std::string> UnknownBarSizes() const;
  // Whether `size` is a designation of the bar table.
  static bool IsKnownBarSize(const std::string& size);

  // Overwrites values 4 to 19 of `material` with the placeholder backbone
  // (100, 100), (200, 200), (300, 300), (400, 400) and their negatives;
  // a material with fewer values (another kind) is left as it is.
  static void SetPlaceholderBackbone(MaterialFlyweight* material);

  // The concrete modulus 15000 sqrt(f'c) of a strength; a strength below 0
  // (no concrete) gives 0, not the NaN its root would, which a hinge
  // material could neither use nor keep in a saved file.
  static float ConcreteModulus(float strength);

  // Lenient conversions of project-file words: the longest leading decimal
  // number (sign, point and exponent allowed), or the leading sign and
  // digits; 0 when the word does not begin with one ("inf" and "nan" do
  // not). A real number beyond the range of a float, which the sections
  // keep their values in, is 0 as well. Where an integer is read, a word
  // that is wholly a real number and a whole number in the range of an int
  // ("1e1") is that number; any other real number ("1e308", "2.5") gives
  // its leading digits and is told to the watch.
  static double RealWord(const std::string& word);
  static int IntegerWord(const std::string& word);
  // While one lives, it is told of each word RealWord and IntegerWord read,
  // of each number they could not keep because it is too large, and of each
  // real number IntegerWord read by its leading digits; the project
  // reader names the words that are not numbers in its report. One at a
  // time, per thread.
  class WordWatch {
   public:
    struct Listener {
      virtual ~Listener() = default;
      virtual void Read(const std::string& word) = 0;
      virtual void TooLarge(const std::string& word) = 0;
      // A nonzero number a float holds only as 0: read as 0.
      virtual void TooSmall(const std::string& word) = 0;
      // A real number read where an integer is kept that is not a whole
      // number in the range of an int: its leading digits are kept.
      virtual void ReadByLeadingDigits(const std::string& word) = 0;
    };
    explicit WordWatch(Listener& listener);
    ~WordWatch();
    WordWatch(const WordWatch&) = delete;
    WordWatch& operator=(const WordWatch&) = delete;
  };
  // Case-insensitive comparison of whole words.
  static bool SameWord(const std::string& a, const std::string& b);
  // The message of a "GUI_Section" line with too few words:
  // "INDEX = [n]:<keyword> data is lack!".
  static std::string LackMessage(int index, const std::string& keyword);

 protected:
  RCSectionFamily(std::string tag, const char* type);

  // Construction steps after the kind stored its arguments: colour, outline,
  // eight zero properties, the kind's factors, the preset, the computed
  // properties and their copy into the second list.
  void BuildFamily(const std::array<double, 8>& factors);
  // TC(b, t)·b·t³ of one rectangle piece of a wing column's or a wall's
  // torsion sum, its sides ordered as RectangleTorsion orders them; these
  // kinds take the cube of t before multiplying, (TC·b)·t³.
  static double PieceTorsion(double length, double thickness);
  // Finds or creates the nine hinge materials named after the tag and links
  // them. A slot whose bit is set in `fractureSlots` is created as
  // Fracture02 [E, fy, nu, 1.0, placeholders], the others as Elastic
  // [E, nu]; new materials get new kgf and cm unit objects. A material found
  // by name is linked as it is.
  void AttachHingeMaterials(unsigned fractureSlots, float E, float fy, double nu);
  static constexpr unsigned Bit(HingeSlot slot) { return 1u << slot; }
  // The slots MakeElastic and RemoveShearFailure treat, in their order.
  virtual std::vector<HingeSlot> ElasticSlots() const = 0;
  virtual std::vector<HingeSlot> ShearSlots() const = 0;

  // The clone's share of every kind: property list, factor list, bars,
  // colour, parent name (this tag) and a copy of the length unit.
  void CopyInto(RCSectionFamily& clone) const;

  // The tag a section read from the "GUI_Section" line `words` is built
  // under, so that its constructor finds the hinge materials the line names
  // (words 3 to 11): the section's own tag (word 2), unless the nine words
  // name nine registered materials of one other tag with the nine suffixes
  // in order. A section renamed after its materials were made keeps their
  // old names and is written so; built under the old tag, it takes them back
  // instead of new placeholder materials. CompleteFromWords then gives it the
  // tag of word 2.
  static std::string HingeOwnerTag(const std::vector<std::string>& words);

  // What the reader does after setting a kind's fields: the tag of word 2
  // (see HingeOwnerTag), a copy of the
  // current length unit, the properties computed again, the parent name
  // when `parentWord` is a word index of the line, and the surface named by
  // word 12.
  static void CompleteFromWords(RCSectionFamily& section, const std::vector<std::string>& words,
                                int parentWord);
  // Registers a section built from a line; false (the section is dropped,
  // unlinked) when the registry refuses it or there is none.
  static bool Register(std::unique_ptr<RCSectionFamily> section);
  // The reader's checks before building: enough words (else the lack
  // message) and a tag the registry accepts.
  static bool CheckLine(const std::vector<std::string>& words, int index, std::size_t minimumWords,
                        const char* keyword, std::vector<std::string>& messages);

 private:
  void SetHingeSlot(HingeSlot slot, MaterialFlyweight* material);
  static void ScaleProperties(SectionProperties& properties, double factor);
};

