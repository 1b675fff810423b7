/*
 * Builds one fixed table that describes each section page of a dialog: its tab, control names,
 * labels, material slots and the functions that recognise, create, read and write the section
 * behind it. BuildPages fills the table through the Entered, Steel and Concrete helpers, and
 * SectionPages builds it on first use and then hands out the same copy. SectionPageOf runs the
 * isKind test of each page in turn to find the one that fits a section. The other functions in a
 * page cast without checking, so a section has to pass isKind of that page before its slots,
 * values or store are used on it. The remaining functions return fixed item lists that are also
 * built once.
 */
#include "editing/SectionPages.h"

#include <typeinfo>

#include "properties/AngleSectionFlyweight.h"
#include "properties/BCSectionFlyweight.h"
#include "properties/BCSectionSecondFlyweight.h"
#include "properties/BCSectionThirdFlyweight.h"
#include "properties/BoxSectionFlyweight.h"
#include "properties/ChannelSectionFlyweight.h"
#include "properties/CircleSectionFlyweight.h"
#include "properties/IShapeSectionFlyweight.h"
#include "properties/PipeSectionFlyweight.h"
#include "properties/RectSectionFlyweight.h"
#include "properties/TeeSectionFlyweight.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"

namespace {

using namespace PreviewDimension;

// Matches the dynamic type of the section exactly, so an object of a class derived from T is
// refused where a dynamic_cast would accept it. That keeps the page lookup independent of how the
// section classes inherit from one another.
template <class T>
bool IsExactly(const SectionFlyweight& section) {
  return typeid(section) == typeid(T);
}

// ---- entered properties ------------------------------------------------------

template <class T>
std::unique_ptr<SectionFlyweight> MakeEntered(const std::string& tag, const std::vector<double>& v) {
  // Reads eight entries without a bounds check, so v must hold at least eight, in the order of
  // kPropertyLabels: v[0] goes with Area and v[7] with Avz.
  return std::make_unique<T>(tag, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
}

// The values function shared by the pages with entered properties. The result has eight entries
// whatever the section holds, so it can be paired with the eight fields and labels of the page.
std::vector<double> EnteredValues(const SectionFlyweight& s) {
  std::vector<double> values(8, 0.0);
  // Both limits matter: a shorter Properties leaves zeros at the end, and a longer one is cut.
  // With three stored numbers, values[0] to values[2] are copied and values[3] to values[7] stay
  // 0.0.
  for (std::size_t i = 0; i < values.size() && i < s.Properties.size(); ++i) values[i] = s.Properties[i];
  return values;
}

// Replaces the whole list instead of copying entry by entry, so Properties takes the length of v.
// Unlike EnteredValues it neither pads nor cuts; the caller supplies all eight numbers.
void StoreEntered(SectionFlyweight& s, const std::vector<double>& v) { s.Properties = v; }

// The position ties a label to its number: index 3 is J, so it labels v[3] and the value read from
// Properties[3]. Reordering this list alone would put wrong labels on the fields of all the pages
// built by Entered.
const std::vector<const char*> kPropertyLabels{"Area", "Iz", "Iy", "J", "Sz", "Sy", "Avy", "Avz"};

// ---- slots ------------------------------------------------------------------

SectionSlot MainSlot() {
  // The name is already the full control name, unlike the short names in HingeSlots that still
  // need a prefix. Set, remove and get all have to address the same material of the section, here
  // the single one reached by SetMaterial, RemoveMaterial and GetMaterial.
  return {"ComboBox_0_Mat", "Material", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterial(m); },
          [](SectionFlyweight& s) { s.RemoveMaterial(); },
          [](const SectionFlyweight& s) { return s.GetMaterial(); }};
}

// Unchecked downcast used by the slots of the second page. It is valid only for an object that
// really is a BCSectionSecondFlyweight, which the isKind test of that page establishes; with
// another section the behaviour is undefined.
BCSectionSecondFlyweight& Second(SectionFlyweight& s) { return static_cast<BCSectionSecondFlyweight&>(s); }
// The const overload serves the getters, which receive a const section and so cannot use the
// overload above.
const BCSectionSecondFlyweight& Second(const SectionFlyweight& s) {
  return static_cast<const BCSectionSecondFlyweight&>(s);
}

// Slots for the materials that BCSectionSecondFlyweight declares itself, one per direction with no
// separate i and j. The lambdas take the base type because all slots share one signature, and go
// through Second to reach the members of the derived class.
std::vector<SectionSlot> OwnSlots() {
  return {
      {"ComboBox_7_Mat_Mz", "Mat-Mz", [](SectionFlyweight& s, MaterialFlyweight* m) { Second(s).SetMaterialMz(m); },
       [](SectionFlyweight& s) { Second(s).RemoveMaterialMz(); },
       [](const SectionFlyweight& s) { return Second(s).GetMaterialMz(); }},
      {"ComboBox_7_Mat_My", "Mat-My", [](SectionFlyweight& s, MaterialFlyweight* m) { Second(s).SetMaterialMy(m); },
       [](SectionFlyweight& s) { Second(s).RemoveMaterialMy(); },
       [](const SectionFlyweight& s) { return Second(s).GetMaterialMy(); }},
      {"ComboBox_7_Mat_Vy", "Mat-Vy", [](SectionFlyweight& s, MaterialFlyweight* m) { Second(s).SetMaterialVy(m); },
       [](SectionFlyweight& s) { Second(s).RemoveMaterialVy(); },
       [](const SectionFlyweight& s) { return Second(s).GetMaterialVy(); }},
      {"ComboBox_7_Mat_Vz", "Mat-Vz", [](SectionFlyweight& s, MaterialFlyweight* m) { Second(s).SetMaterialVz(m); },
       [](SectionFlyweight& s) { Second(s).RemoveMaterialVz(); },
       [](const SectionFlyweight& s) { return Second(s).GetMaterialVz(); }},
      {"ComboBox_7_Mat_P_T", "Mat-P-T",
       [](SectionFlyweight& s, MaterialFlyweight* m) { Second(s).SetMaterialPT(m); },
       [](SectionFlyweight& s) { Second(s).RemoveMaterialPT(); },
       [](const SectionFlyweight& s) { return Second(s).GetMaterialPT(); }},
  };
}

// The nine hinge slots of the base, named by the page's prefix.
std::vector<SectionSlot> HingeSlots(const std::string& prefix) {
  // The names here are only endings, completed by the loop below. In each row the set, remove and
  // get calls must name the same material and the same end, i or j; a mixed row would still
  // compile, because the signatures are identical.
  std::vector<SectionSlot> materialSlots{
      {"Mz_i", "Mat-Mz-i", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialMzI(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialMzI(); }, [](const SectionFlyweight& s) { return s.GetMaterialMzI(); }},
      {"Mz_j", "Mat-Mz-j", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialMzJ(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialMzJ(); }, [](const SectionFlyweight& s) { return s.GetMaterialMzJ(); }},
      {"My_i", "Mat-My-i", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialMyI(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialMyI(); }, [](const SectionFlyweight& s) { return s.GetMaterialMyI(); }},
      {"My_j", "Mat-My-j", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialMyJ(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialMyJ(); }, [](const SectionFlyweight& s) { return s.GetMaterialMyJ(); }},
      {"Vy_i", "Mat-Vy-i", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialVyI(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialVyI(); }, [](const SectionFlyweight& s) { return s.GetMaterialVyI(); }},
      {"Vy_j", "Mat-Vy-j", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialVyJ(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialVyJ(); }, [](const SectionFlyweight& s) { return s.GetMaterialVyJ(); }},
      {"Vz_i", "Mat-Vz-i", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialVzI(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialVzI(); }, [](const SectionFlyweight& s) { return s.GetMaterialVzI(); }},
      {"Vz_j", "Mat-Vz-j", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialVzJ(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialVzJ(); }, [](const SectionFlyweight& s) { return s.GetMaterialVzJ(); }},
      {"P_T", "Mat-P-T", [](SectionFlyweight& s, MaterialFlyweight* m) { s.SetMaterialPT(m); },
       [](SectionFlyweight& s) { s.RemoveMaterialPT(); }, [](const SectionFlyweight& s) { return s.GetMaterialPT(); }},
  };
  // Turns the endings into full control names: with the prefix "BOX_Mat_", "Mz_i" becomes
  // "BOX_Mat_Mz_i". The prefix must therefore bring its own trailing underscore. Labels are left
  // alone, so they read the same on every page that uses these slots.
  for (SectionSlot& slot : materialSlots) slot.name = prefix + slot.name;
  return materialSlots;
}

// Fills in what the entered pages have in common: the property labels, no preview dimensions, no
// preview button, and the shared EnteredValues and StoreEntered. The fields must be listed in the
// order of kPropertyLabels. The two flags are adjacent bools, so swapping them in a call compiles
// without complaint.
SectionPage Entered(const char* tab, const char* group, const char* tagName, std::vector<SectionSlot> materialSlots,
                    const char* surfaceName, std::vector<const char*> fields, bool emptyComboRemoves,
                    bool fillsFromPT, bool (*isKind)(const SectionFlyweight&),
                    std::unique_ptr<SectionFlyweight> (*make)(const std::string&, const std::vector<double>&)) {
  // The initialiser is positional, so its order has to follow the member order of SectionPage. The
  // member for choices, which Concrete sets last, is not given here and stays empty.
  return {tab,         group,        SectionFamily::Entered, tagName, std::move(materialSlots), surfaceName,
          std::move(fields), kPropertyLabels, {}, PreviewRule::None, nullptr, emptyComboRemoves,
          fillsFromPT, isKind, make, EnteredValues, StoreEntered};
}

// One order runs through a whole steel entry: fields, labels, dims, the arguments of make, the
// result of values and the assignments in store all agree by index. For a box, index 2 is
// "edt_2tf", "Flange Thickness (tf)", tf, v[2] and x.tf. Adding or moving a dimension means
// changing all six together.
SectionPage Steel(const char* tab, const char* group, const char* tagName, const char* prefix,
                  const char* surfaceName, std::vector<const char*> fields, std::vector<const char*> labels,
                  std::vector<int> dims, PreviewRule rule, const char* button,
                  bool (*isKind)(const SectionFlyweight&),
                  std::unique_ptr<SectionFlyweight> (*make)(const std::string&, const std::vector<double>&),
                  std::vector<double> (*values)(const SectionFlyweight&),
                  void (*store)(SectionFlyweight&, const std::vector<double>&)) {
  // Both flags, emptyComboRemoves and fillsFromPT, are fixed to true for steel pages, while
  // entered pages choose them per page. The slots come from HingeSlots, so the section is reached
  // through the material functions of the base class.
  return {tab,         group, SectionFamily::Steel, tagName, HingeSlots(prefix), surfaceName, std::move(fields),
          std::move(labels), std::move(dims), rule, button, true, true, isKind, make, values, store};
}

// A concrete page: its number fields in the order of the section's
// constructor and fields; add, show and modify are the dialog's own
// concrete routines, so the table holds no make, values or store.
SectionPage Concrete(const char* tab, const char* tagName, std::vector<const char*> fields,
                     std::vector<const char*> labels, std::vector<int> dims, PreviewRule rule, const char* button,
                     bool (*isKind)(const SectionFlyweight&), std::vector<const char*> choices) {
  // There are no slots, no surface control and no make, values or store; those pointers are null,
  // so code that walks all pages must branch before calling them. The dims cover only the leading
  // fields: the shear wall has fifteen fields and six dims, with lw standing in the t3 place.
  return {tab, "Property Data", SectionFamily::Concrete, tagName, {}, nullptr, std::move(fields), std::move(labels),
          std::move(dims), rule, button, false, false, isKind, nullptr, nullptr, nullptr, std::move(choices)};
}

// The labels shared by the concrete pages that end in the same six fields. They come after the
// geometry labels, so those pages must list their last six fields in this order.
const std::vector<const char*> kColumnLabels{"fcp", "fyl", "fyt", "cover", "spacing", "num_hoop"};

// Takes the first list by value and appends to that copy, so the shared list passed as b is never
// changed. The rectangular page joins two geometry labels to six shared ones and gets eight,
// matching its eight fields; the circle gets 1 + 6 = 7.
std::vector<const char*> Join(std::vector<const char*> a, const std::vector<const char*>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The position of an entry is the number SectionPageOf returns, so inserting or moving one shifts
// the numbers of those after it. Tabs numbered 1 to 11 sit at indexes 0 to 10, and the concrete
// pages follow at 11 to 16.
std::array<SectionPage, kSectionPageCount> BuildPages() {
  // The array has a fixed size: too many entries do not compile, but too few do, and leave
  // trailing pages whose isKind is null. SectionPageOf would then call a null pointer for a
  // section no earlier page accepts, so kSectionPageCount has to change together with this list.
  return {
      Entered("1.BCSection", "[1] BC Section", "Edit_0_Tag", {MainSlot()}, "ComboBox_0_IS",
              {"edt_0Area", "edt_0Iz", "edt_0Iy", "edt_0J", "edt_0Sz", "edt_0Sy", "edt_0Avy", "edt_0Avz"}, true,
              false, IsExactly<BCSectionFlyweight>, MakeEntered<BCSectionFlyweight>),
      Entered("2.BCSection02", "[2] BC Section02", "Edit_7_Tag", OwnSlots(), "ComboBox_7_IS",
              {"edit1_7Area", "edit1_7Iz", "edit1_7Iy", "edit1_7J", "edit1_7Sz", "edit1_7Sy", "edit1_7Ay",
               "edit1_7Az"},
              false, false, IsExactly<BCSectionSecondFlyweight>, MakeEntered<BCSectionSecondFlyweight>),
      Entered("3.BCSection03", "[3] BC Section03", "Edit_12_Tag", HingeSlots("ComboBox_12_Mat_"), "ComboBox_12_IS",
              {"Edit_12_Area", "Edit_12_Iz", "Edit_12_Iy", "Edit_12_J", "Edit_12_Sz", "Edit_12_Sy", "Edit_12_Avy",
               "Edit_12_Avz"},
              false, true, IsExactly<BCSectionThirdFlyweight>, MakeEntered<BCSectionThirdFlyweight>),
      Steel("4.I/W", "[4] I/W Property Data", "Edit_1_Tag", "ComboBox1_Mat_", "ComboBox_1_IS",
            {"edt_1t3", "edt_1t2", "edt_1tf", "edt_1tw", "edt_1t2b", "edt_1tfb"},
            {"Outside Height (t3)", "Top Flange Width (t2)", "Top Flange Thickness (tf)", "Web Thickness (tw)",
             "Bottom Flange Width (t2b)", "Bottom Flange Thickness (tfb)"},
            {t3, t2, tf, tw, t2b, tfb}, PreviewRule::PositiveOnly, "Button3", IsExactly<IShapeSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // The lambda states its return type because make_unique yields a pointer to the
              // derived class; without it the lambda would not convert to the function pointer
              // type of make. It reads v[0] to v[5] unchecked, so six numbers are required.
              return std::make_unique<IShapeSectionFlyweight>(tag, v[0], v[1], v[2], v[3], v[4], v[5]);
            },
            [](const SectionFlyweight& s) {
              // The cast relies on IsExactly having accepted the section for this page; nothing is
              // checked here. The same holds for the casts in the other steel entries.
              const auto& x = static_cast<const IShapeSectionFlyweight&>(s);
              // Returns the dimensions in the order store reads them back, so passing this result
              // to store leaves the section's dimensions unchanged.
              return std::vector<double>{x.t3, x.t2, x.tf, x.tw, x.t2b, x.tfb};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<IShapeSectionFlyweight&>(s);
              // Writes the six dimensions into the existing object, so whoever holds a reference
              // to the section sees the new sizes. The tag and the material slots are not touched.
              x.t3 = v[0], x.t2 = v[1], x.tf = v[2], x.tw = v[3], x.t2b = v[4], x.tfb = v[5];
            }),
      Steel("5.Box", "[5] Box Property Data", "Edit_2_Tag", "BOX_Mat_", "ComboBox_2_IS",
            {"edt_2t3", "edt_2t2", "edt_2tf", "edt_2tw"},
            {"Outside Depth (t3)", "Outside Width (t2)", "Flange Thickness (tf)", "Web Thickness (tw)"},
            {t3, t2, tf, tw}, PreviewRule::EveryChange, "Button5", IsExactly<BoxSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // Four numbers are needed, and index 3 is the web thickness. The I/W entry starts
              // with the same four and then adds the bottom flange at indexes 4 and 5.
              return std::make_unique<BoxSectionFlyweight>(tag, v[0], v[1], v[2], v[3]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const BoxSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.t2, x.tf, x.tw};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<BoxSectionFlyweight&>(s);
              x.t3 = v[0], x.t2 = v[1], x.tf = v[2], x.tw = v[3];
            }),
      Steel("6.Pipe", "[6] Pipe Property Data", "Edit_3_Tag", "PIPE_Mat_", "ComboBox_3_IS", {"edt_3t3", "edt_3tw"},
            {"Outside Diameter (t3)", "Wall Thickness (tw)"}, {t3, tw}, PreviewRule::PositiveOnly, "Button7",
            IsExactly<PipeSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // Index 1 is the wall thickness tw, not t2 as in the box and angle entries, because
              // a pipe has only two dimensions. The dims list {t3, tw} records the same skip.
              return std::make_unique<PipeSectionFlyweight>(tag, v[0], v[1]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const PipeSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.tw};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<PipeSectionFlyweight&>(s);
              // Uses the pipe's short numbering again: v = {200, 8} sets t3 to 200 and tw to 8.
              x.t3 = v[0], x.tw = v[1];
            }),
      Steel("7.Angle", "[7] Angle Property Data", "Edit_4_Tag", "ANGLE_Mat_", "ComboBox_4_IS",
            {"edt_4t3", "edt_4t2", "edt_4tf", "edt_4tw"},
            {"Outside Vertical Leg (t3)", "Outside Horizontal Leg (t2)", "Horizontal Leg Thickness (tf)",
             "Vertical Leg Thickness (tw)"},
            {t3, t2, tf, tw}, PreviewRule::PositiveOnly, "Button9", IsExactly<AngleSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // By the page's labels, v[2] is the thickness of the horizontal leg and v[3] that of
              // the vertical leg. Swapping them would compile and go unnoticed on an angle whose
              // legs are equally thick.
              return std::make_unique<AngleSectionFlyweight>(tag, v[0], v[1], v[2], v[3]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const AngleSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.t2, x.tf, x.tw};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<AngleSectionFlyweight&>(s);
              x.t3 = v[0], x.t2 = v[1], x.tf = v[2], x.tw = v[3];
            }),
      Steel("8.Rectangular", "[8] Rectangular Property Data", "Edit_5_Tag", "RECT_Mat_", "ComboBox_5_IS",
            {"edt_5t3", "edt_5t2"}, {"Depth (t3)", "Width (t2)"}, {t3, t2}, PreviewRule::PositiveOnly, "Button11",
            IsExactly<RectSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // Only depth and width, in that order: v = {60, 30} makes a section with t3 = 60 and
              // t2 = 30.
              return std::make_unique<RectSectionFlyweight>(tag, v[0], v[1]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const RectSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.t2};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<RectSectionFlyweight&>(s);
              x.t3 = v[0], x.t2 = v[1];
            }),
      Steel("9.Channel", "[9] Channel Property Data", "Edit_6_Tag", "CH_Mat_", "ComboBox_6_IS",
            {"edt_6t3", "edt_6t2", "edt_6tf", "edt_6tw"},
            {"Outside Depth (t3)", "Outside Width (t2)", "Flange Thickness (tf)", "Web Thickness (tw)"},
            {t3, t2, tf, tw}, PreviewRule::PositiveOnly, "Button13", IsExactly<ChannelSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // The channel uses the same four dimensions in the same order as the box; only the
              // class differs, so the class must agree in isKind, make, values and store.
              return std::make_unique<ChannelSectionFlyweight>(tag, v[0], v[1], v[2], v[3]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const ChannelSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.t2, x.tf, x.tw};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<ChannelSectionFlyweight&>(s);
              x.t3 = v[0], x.t2 = v[1], x.tf = v[2], x.tw = v[3];
            }),
      Steel("10.Circle", "[10] Circle Property Data", "Edit_9_Tag", "CIRCLE_Mat_", "ComboBox_9_IS", {"Edit_9_t3"},
            {"Diameter (t3)"}, {t3}, PreviewRule::EveryChange, "Button15", IsExactly<CircleSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // The circle has a single dimension, so only v[0] is read and any further entries
              // are ignored.
              return std::make_unique<CircleSectionFlyweight>(tag, v[0]);
            },
            [](const SectionFlyweight& s) {
              // The braces matter: they make a list with one element, the diameter. With
              // parentheses, a diameter of 40 would be taken as a length and give forty zeros.
              return std::vector<double>{static_cast<const CircleSectionFlyweight&>(s).t3};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) { static_cast<CircleSectionFlyweight&>(s).t3 = v[0]; }),
      Steel("11.Tee", "Property Data", "Edit_10_Tag", "TEE_Mat_", "ComboBox_10_IS",
            {"Edit_10_t3", "Edit_10_t2", "Edit_10_tf", "Edit_10_tw"},
            {"Outside Stem (t3)", "Outside Flange (t2)", "Flange Thickness (tf)", "Stem Thickness (tw)"},
            {t3, t2, tf, tw}, PreviewRule::EveryChange, "Button16", IsExactly<TeeSectionFlyweight>,
            [](const std::string& tag, const std::vector<double>& v) -> std::unique_ptr<SectionFlyweight> {
              // On a tee, v[0] and v[3] belong to the stem and v[1] and v[2] to the flange, as the
              // labels of this entry say.
              return std::make_unique<TeeSectionFlyweight>(tag, v[0], v[1], v[2], v[3]);
            },
            [](const SectionFlyweight& s) {
              const auto& x = static_cast<const TeeSectionFlyweight&>(s);
              return std::vector<double>{x.t3, x.t2, x.tf, x.tw};
            },
            [](SectionFlyweight& s, const std::vector<double>& v) {
              auto& x = static_cast<TeeSectionFlyweight&>(s);
              x.t3 = v[0], x.t2 = v[1], x.tf = v[2], x.tw = v[3];
            }),
      Concrete("矩形", "Edit_11_Tag",
               {"Edit_11_t3", "Edit_11_t2", "LabeledEdit_fcp", "LabeledEdit_fyl", "LabeledEdit_fyt",
                "LabeledEdit_cover", "LabeledEdit_spacing", "LabeledEdit_num_hoop"},
               Join({"Depth (t3)", "Width (t2)"}, kColumnLabels), {t3, t2}, PreviewRule::EveryChange, "Button17",
               IsExactly<RCRectangularSection>, {"ComboBox_hoop"}),
      Concrete("雙T型", "RC_TEE_Tag",
               {"RC_TEE_t3", "RC_TEE_t2", "RC_TEE_tf", "RC_TEE_tw", "RC_TEE_fcp", "RC_TEE_fyl", "RC_TEE_fyt",
                "RC_TEE_cover", "RC_TEE_spacing", "RC_TEE_num_hoop"},
               Join({"Outside Stem (t3)", "Outside Flange (t2)", "Flange Thickness (tf)", "Stem Thickness (tw)"},
                    kColumnLabels),
               {t3, t2, tf, tw}, PreviewRule::EveryChange, "Button40", IsExactly<RCTeeSection>, {"RC_TEE_hoop"}),
      Concrete("單翼", "RC_SW_Tag",
               {"RC_SW_t3", "RC_SW_t2", "RC_SW_tf", "RC_SW_tw", "RC_SW_fcp", "RC_SW_fyl", "RC_SW_fyt",
                "RC_SW_cover", "RC_SW_spacing", "RC_SW_num_hoop"},
               Join({"Outside Stem (t3)", "Outside Flange (t2)", "Flange Thickness (tf)", "Stem Thickness (tw)"},
                    kColumnLabels),
               {t3, t2, tf, tw}, PreviewRule::EveryChange, "Button27", IsExactly<RCSWSection>, {"RC_SW_hoop"}),
      Concrete("圓形", "RC_CIRCLE_Tag",
               {"RC_CIRCLE_t3", "RC_CIRCLE_fcp", "RC_CIRCLE_fyl", "RC_CIRCLE_fyt", "RC_CIRCLE_cover",
                "RC_CIRCLE_spacing", "RC_CIRCLE_num_hoop"},
               Join({"Diameter (t3)"}, kColumnLabels), {t3}, PreviewRule::EveryChange, "Button31",
               IsExactly<RCCIRCLESection>, {"RC_CIRCLE_hoop"}),
      Concrete("磚牆", "RC_BRICKWALL_Tag",
               {"RC_BRICKWALL_thick", "RC_BRICKWALL_f_mc", "RC_BRICKWALL_f_bc", "RC_BRICKWALL_SIGMA_N",
                "RC_BRICKWALL_Wb_offset", "RC_BRICKWALL_Hb_offset"},
               {"Thickness", "f_mc", "f_bc", "P", "Width Offset", "Height Offset"}, {}, PreviewRule::None, nullptr,
               IsExactly<RCBRICKWALLSection>, {"RC_BRICKWALL_Bond", "RC_BRICKWALL_Confinement"}),
      Concrete("剪力", "RC_SHEARWALL_Tag",
               {"RC_SHEARWALL_lw", "RC_SHEARWALL_t2", "RC_SHEARWALL_tf", "RC_SHEARWALL_tw", "RC_SHEARWALL_t2b",
                "RC_SHEARWALL_tfb", "RC_SHEARWALL_f_c", "RC_SHEARWALL_H", "RC_SHEARWALL_Hn", "RC_SHEARWALL_mu",
                "RC_SHEARWALL_f_y", "RC_SHEARWALL_f_yh", "RC_SHEARWALL_nh", "RC_SHEARWALL_f_yv", "RC_SHEARWALL_nv"},
               {"lw", "t2", "tf", "tw", "t2b", "tfb", "f_c", "H", "Hn", "mu", "f_y", "f_yh", "nh", "f_yv", "nv"},
               {t3, t2, tf, tw, t2b, tfb}, PreviewRule::EveryChange, "Button37", IsExactly<RCSHEARWALLSection>,
               {"RC_SHEARWALL_db_sz", "RC_SHEARWALL_dbh_sz", "RC_SHEARWALL_dbv_sz"}),
  };
}

}  // namespace

// Returns a reference to the one shared table, which lasts until the program ends, so callers may
// keep pointers to its pages.
const std::array<SectionPage, kSectionPageCount>& SectionPages() {
  // Built on the first call; C++ guarantees that this happens once even when several threads
  // arrive together. Building copies the label lists at the top of the file, so the first call has
  // to come after those have been initialised.
  static const std::array<SectionPage, kSectionPageCount> pages = BuildPages();
  return pages;
}

// Finds the page by asking each entry in table order. Since isKind compares exact types and each
// entry names a different class, at most one page can match: a pipe section gives 5, the index of
// "6.Pipe".
int SectionPageOf(const SectionFlyweight& section) {
  const auto& pages = SectionPages();
  for (int i = 0; i < kSectionPageCount; ++i)
    if (pages[i].isKind(section)) return i;
  // Reached when the section is of a class without a page, including one merely derived from a
  // listed class. Callers must test for -1 before using the result as an index.
  return -1;
}

// The index is not the bar number, and no single offset converts one to the other: index 0 is "#3"
// and index 8 is "#11", but index 9 is "#14" and index 10 is "#18". Use the text when the size
// itself is needed.
const std::vector<std::string>& BarSizeItems() {
  static const std::vector<std::string> items{"#3", "#4", "#5", "#6", "#7", "#8", "#9", "#10", "#11", "#14", "#18"};
  return items;
}

// The bracketed number in the text starts at 1 while the index starts at 0, so "[3]" is found at
// index 2. Keep the two in step when adding an item.
const std::vector<std::string>& BondItems() {
  static const std::vector<std::string> items{"[1] 英國式砌法(English Bond)", "[2] 法國式砌法(Flemish Bond)",
                                              "[3] 二順一丁砌法", "[4] 順砌法(Stretching Bond)"};
  return items;
}

// These items carry no number, so only their position or full text identifies them. The last one,
// index 3, is the wall without side confinement.
const std::vector<std::string>& ConfinementItems() {
  static const std::vector<std::string> items{"台度磚牆(windowsill)", "三面圍束(wing wall)", "四面圍束(4-sides)",
                                              "無側邊圍束磚牆"};
  return items;
}

// Index 0 is the positive direction and index 1 the negative. The second text ends in a space,
// which a comparison by text has to include.
const std::vector<std::string>& WingDirectionItems() {
  static const std::vector<std::string> items{"+Z", "-Z "};
  return items;
}
