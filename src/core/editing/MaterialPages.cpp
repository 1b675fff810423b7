/*
 * Holds the fixed table that ties each page of the material dialog to one material class, with its
 * captions, field labels, column layout, a maker and a class test. The dialog logic uses the
 * position in the table as its page number and the position of a label as the index of the value,
 * so reordering either changes which value a field edits. MaterialPageOf goes the other way, from
 * a material to its page, by asking each entry's class test.
 */
#include "editing/MaterialPages.h"

#include <typeinfo>

#include "properties/BilinearElasticFlyweight.h"
#include "properties/BilinearFlyweight.h"
#include "properties/BilinearSecondFlyweight.h"
#include "properties/BuckleFlyweight.h"
#include "properties/DegradingFlyweight.h"
#include "properties/ElasticFlyweight.h"
#include "properties/FractureFlyweight.h"
#include "properties/FractureSecondFlyweight.h"
#include "properties/HardeningFlyweight.h"
#include "properties/TensionOnlyBilinearFlyweight.h"

namespace {

// Compares the exact dynamic type, unlike dynamic_cast, which would also accept a class derived
// from T and could let one material match two pages.
template <class T>
bool IsKind(const MaterialFlyweight& material) {
  return typeid(material) == typeid(T);
}

// Twenty labels used by both fracture pages. The table copies them when it is first built, so the
// first call of MaterialPages must not come before this file's static initialisation.
const std::vector<const char*> kFractureLabels = {"Ei",  "fy",  "Nu",  "Ufac", "Bx",  "By",  "Cx",
                                                  "Cy",  "Dx",  "Dy",  "Ex",   "Ey",  "B'x", "B'y",
                                                  "C'x", "C'y", "D'x", "D'y",  "E'x", "E'y"};

}  // namespace

const std::array<MaterialPage, kMaterialPageCount>& MaterialPages() {
  // Built once, at the first call. In each entry the column counts add up to the labels plus one
  // for the Tag field: Hardening has 12 labels and columns of 6 and 7, 13 in all. A new label
  // therefore needs a place in a column too, and one put before a whole-number field moves its
  // index.
  static const std::array<MaterialPage, kMaterialPageCount> pages{{
      {"1.Elastic", "[1] Elastic Material", "Elastic", {"E", "Nu"}, -1, {3},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         return std::make_unique<ElasticFlyweight>(tag, 0, 0);
       },
       &IsKind<ElasticFlyweight>},
      {"2.Bilinear", "[2] Bilinear Material", "Bilinear", {"Ei", "SHR", "fyt", "fyc", "Nu"}, -1, {6},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         return std::make_unique<BilinearFlyweight>(tag, 0, 0, 0, 0, 0);
       },
       &IsKind<BilinearFlyweight>},
      {"3.Hardening",
       "[3] Hardening Material",
       "Hardening",
       {"Ei", "fyt", "fyc", "Hsio1+", "Hsio2+", "Hsio1-", "Hsio2-", "Hkin1", "Hkin2", "B/Y", "Nu", "subStep"},
       11,
       {6, 7},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         // The list passed is empty; AddNewMaterial afterwards assigns the twelve values read from
         // the page.
         return std::make_unique<HardeningFlyweight>(tag, 0, 0, std::vector<double>{}, 0);
       },
       &IsKind<HardeningFlyweight>},
      {"4.Degrading",
       "[4] Degrading Material",
       "Degrading",
       {"Ei", "fyt", "fyc", "SHR+", "SHR-", "FStiff1", "FStren1", "FPinch1", "BV", "FStiff2", "FStren2", "FPinch2",
        "Nu"},
       -1,
       {6, 8},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         return std::make_unique<DegradingFlyweight>(tag, 0, std::vector<double>{}, 0);
       },
       &IsKind<DegradingFlyweight>},
      {"5.Bilinear-Elastic",
       "[5] Bilinear-Elastic Material",
       "BilinearElastic",
       {"Ei+", "SHR+", "fyt", "Nu", "Ei-", "SHR-", "fyc"},
       -1,
       {5, 3},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         // Nu is value 3 here, between the two groups of three, and not the last value as on the
         // four pages before.
         return std::make_unique<BilinearElasticFlyweight>(tag);
       },
       &IsKind<BilinearElasticFlyweight>},
      {"6.Bilinear02", "[6] Bilinear02 Material", "Bilinear02", {"Ei", "SHR", "fyt", "fyc", "Nu", "Buckle"}, 5, {7},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         // Index 5, the Buckle field, is the whole number of this page.
         return std::make_unique<BilinearSecondFlyweight>(tag);
       },
       &IsKind<BilinearSecondFlyweight>},
      {"7.Fracture", "[7] Fracture Material", "Fracture", kFractureLabels, -1, {5, 8, 8},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         return std::make_unique<FractureFlyweight>(tag);
       },
       &IsKind<FractureFlyweight>},
      {"8.Buckle",
       "[8] Buckle Material",
       "Buckle",
       {"Einit", "PCR", "fy", "SHR", "U34", "U45", "P45", "E5", "U6", "P6", "U7", "P7", "U8", "P8", "E8", "PCRF", "GF",
        "Nu"},
       -1,
       {6, 7, 6},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         // Eighteen labels and the Tag field fill columns of 6, 7 and 6.
         return std::make_unique<BuckleFlyweight>(tag);
       },
       &IsKind<BuckleFlyweight>},
      {"9.Fracture02", "[9] Fracture02 Material", "Fracture02", kFractureLabels, -1, {5, 8, 8},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         // Labels and columns equal those of Fracture, so only the class test tells the two kinds
         // apart.
         return std::make_unique<FractureSecondFlyweight>(tag);
       },
       &IsKind<FractureSecondFlyweight>},
      {"10.TensionOnlyBilinear", "[10] Tension-only Bilinear Material", "TensionOnlyBilinear",
       {"Ei", "SHR", "fy", "Nu"}, -1, {5},
       [](const std::string& tag) -> std::unique_ptr<MaterialFlyweight> {
         return std::make_unique<TensionOnlyBilinearFlyweight>(tag, 0, 0, 0, 0);
       },
       &IsKind<TensionOnlyBilinearFlyweight>},
  }};
  return pages;
}

// At most one entry can match, as the tests are exact and each names a different class. A class
// derived from a listed one gives -1, and ShowMaterial then shows nothing.
int MaterialPageOf(const MaterialFlyweight& material) {
  const auto& pages = MaterialPages();
  for (int i = 0; i < kMaterialPageCount; ++i)
    if (pages[i].isKind(material)) return i;
  return -1;
}
