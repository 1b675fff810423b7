// The concrete pages of the section dialog: rectangular, two-wing,
// single-wing and circular columns, brick infill wall and shear wall. They
// choose no material or surface (each section finds its own nine hinge
// materials) and share the dialog's working bar list.
#include <cmath>
#include <filesystem>
#include <iterator>
#include <memory>
#include <system_error>
#include <utility>

#include "editing/FileReplacement.h"
#include "editing/ReportFile.h"
#include "editing/SectionDefinition.h"
#include "editing/SectionShapes.h"
#include "editing/StrictNumber.h"
#include "evaluation/RCBRICKWALLSection.h"
#include "evaluation/RCCIRCLESection.h"
#include "evaluation/RCRectangularSection.h"
#include "evaluation/RCSHEARWALLSection.h"
#include "evaluation/RCSWSection.h"
#include "evaluation/RCTeeSection.h"
#include "evaluation/RCWingColumnSection.h"
#include "properties/Rebar.h"
#include "properties/SectionFlyweightFactory.h"
#include "properties/WritableTag.h"
#include "util/NumberText.h"
#include "util/ShortText.h"
#include "util/UserPort.h"

namespace {

using namespace ConcretePage;

constexpr const char* kIncomplete = "Please define a section completely!";
constexpr const char* kInputError = "Input error!";
// The member length (cm) "Count" evaluates a column with.
constexpr float kCountLength = 300.0f;

SectionFlyweightFactory* Sections() { return SectionFlyweightFactory::Instance(); }

std::string TrimTag(const std::string& text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' ' || c == '\x7f'; };
  while (first < last && blank(text[first])) ++first;
  while (last > first && blank(text[last - 1])) --last;
  return text.substr(first, last - first);
}

int PositionOf(const std::vector<std::string>& items, const std::string& text) {
  for (std::size_t i = 0; i < items.size(); ++i)
    if (items[i] == text) return static_cast<int>(i);
  return -1;
}

bool IsColumnPage(int page) { return page >= Rectangle && page <= Circle; }

// The number of dimension fields that open a column page.
std::size_t ColumnDimCount(int page) {
  switch (page) {
    case Rectangle:
      return 2;
    case Circle:
      return 1;
    default:
      return 4;
  }
}

// Everything a column page gives its section, converted.
struct ColumnInput {
  std::vector<double> dims;
  float fcp = 0, fyl = 0, fyt = 0, cover = 0, hoop = 0, spacing = 0;
  int numHoop = 0;
  int tr = 0;
  int direction = 0;
};

// Reads the number fields of one concrete page, keeping why the first field
// that does not convert is refused (FieldRefusal: the field, its text and
// the fault).
class PageReader {
 public:
  PageReader(const SectionDefinition::Page& page, int index) : page(page), table(SectionPages()[index]) {}

  bool Number(std::size_t field, float& value) {
    return page.fields[field].Read(value) || Refuse(field, FieldKind::Single);
  }
  // The dimensions are kept in double precision, but a section file's
  // reader keeps every number of a concrete line in single precision: a
  // number a float does not keep (1e-50, 1e39) is refused as in a float
  // field, so that no saved section reads back as another.
  bool Number(std::size_t field, double& value) {
    if (!page.fields[field].Read(value)) return Refuse(field, FieldKind::Double);
    return SingleKeeps(value) || Refuse(field, FieldKind::Single);
  }
  // A whole-number field: the page's own integer text stands for its value;
  // a typed one must be a plain integer.
  bool Whole(std::size_t field, int& value) {
    double whole = 0;
    int n = 0;
    if (!ParseFieldInt(page.fields[field].Text(), n) || !page.fields[field].ReadWhole(whole))
      return Refuse(field, FieldKind::Whole);
    value = n;
    return true;
  }
  // The hoop bar number: the integer after the first character of the combo
  // box `choice` ("#10" gives 10, "18" gives 8).
  bool Hoop(std::size_t choice, const char* label, float& hoop) {
    const std::string& text = page.choices[choice];
    int n = 0;
    if (text.size() < 2 || !ParseFieldInt(text.substr(1), n)) {
      why = std::string("The ") + label + " \"" + text + "\" is not a bar size such as #3.";
      return false;
    }
    hoop = static_cast<float>(n);
    return true;
  }

  std::string why;

 private:
  bool Refuse(std::size_t field, FieldKind kind) {
    const std::string label = table.fieldLabels[field];
    why = NumberFieldSentence(label, page.fields[field].Text(), kind);
    return false;
  }

  const SectionDefinition::Page& page;
  const SectionPage& table;
};

bool ReadColumn(const SectionDefinition::Page& page, int index, int direction, ColumnInput& in, PageReader& read) {
  const std::size_t n = ColumnDimCount(index);
  in.dims.assign(n, 0.0);
  for (std::size_t i = 0; i < n; ++i)
    if (!read.Number(i, in.dims[i])) return false;
  float* floats[] = {&in.fcp, &in.fyl, &in.fyt, &in.cover};
  for (std::size_t i = 0; i < 4; ++i)
    if (!read.Number(n + i, *floats[i])) return false;
  if (!read.Hoop(0, "Confinement Bar Size", in.hoop)) return false;
  if (!read.Number(n + 4, in.spacing)) return false;
  if (!read.Whole(n + 5, in.numHoop)) return false;
  in.tr = page.checked ? 1 : 0;
  in.direction = direction;
  return true;
}

std::unique_ptr<RCColumnSection> MakeColumn(int page, const std::string& tag, const ColumnInput& in) {
  const std::vector<double>& d = in.dims;
  switch (page) {
    case Rectangle:
      return std::make_unique<RCRectangularSection>(tag, d[0], d[1], in.fcp);
    case Tee:
      return std::make_unique<RCTeeSection>(tag, d[0], d[1], d[2], d[3], in.fcp);
    case SingleWing:
      return std::make_unique<RCSWSection>(tag, d[0], d[1], d[2], d[3], in.fcp, in.direction);
    default:
      return std::make_unique<RCCIRCLESection>(tag, d[0], in.fcp);
  }
}

// The dimensions of a column section in the page's order.
std::vector<double> ColumnDims(const SectionFlyweight& section) {
  if (auto* r = dynamic_cast<const RCRectangularSection*>(&section)) return {r->t3, r->t2};
  if (auto* c = dynamic_cast<const RCCIRCLESection*>(&section)) return {c->t3};
  if (auto* w = dynamic_cast<const RCWingColumnSection*>(&section)) return {w->t3, w->t2, w->tf, w->tw};
  return {};
}

void StoreColumnDims(SectionFlyweight& section, const std::vector<double>& d) {
  if (auto* r = dynamic_cast<RCRectangularSection*>(&section)) {
    r->t3 = d[0], r->t2 = d[1];
  } else if (auto* c = dynamic_cast<RCCIRCLESection*>(&section)) {
    c->t3 = d[0];
  } else if (auto* w = dynamic_cast<RCWingColumnSection*>(&section)) {
    w->t3 = d[0], w->t2 = d[1], w->tf = d[2], w->tw = d[3];
  }
}

void StoreColumnFields(RCColumnSection& s, const ColumnInput& in) {
  s.fcp = in.fcp;
  s.fyl = in.fyl;
  s.fyt = in.fyt;
  s.cover = in.cover;
  s.hoop = in.hoop;
  s.spacing = in.spacing;
  s.num_hoop = in.numHoop;
  s.TR = in.tr;
  if (auto* sw = dynamic_cast<RCSWSection*>(&s)) sw->wing_direction = in.direction;
}

struct BrickInput {
  float values[6] = {};  // thickness, f_mc, f_bc, P, width offset, height offset
  int bond = 0;
  int confinement = 1;
};

// The brick wall's codes: the item's position plus the offset; the code of
// no item is the offset less 1.
constexpr int kBondOffset = 1;
constexpr int kConfinementOffset = 2;

// The text showing `code`: its item, nothing for the code of no item, and
// "[code]" for a code outside the list (only a hand-edited file holds one).
std::string ChoiceOfCode(const std::vector<std::string>& items, int code, int offset) {
  const int position = code - offset;
  if (position >= 0 && position < static_cast<int>(items.size())) return items[position];
  if (code == offset - 1) return {};
  return "[" + std::to_string(code) + "]";
}

// The code of a choice's text: its item's, the number of a "[code]" text, or
// the code of no item for any other text.
int CodeOfChoice(const std::vector<std::string>& items, const std::string& text, int offset) {
  const int position = PositionOf(items, text);
  if (position >= 0) return position + offset;
  int code = 0;
  if (text.size() > 2 && text.front() == '[' && text.back() == ']' &&
      ParseFieldInt(text.substr(1, text.size() - 2), code))
    return code;
  return offset - 1;
}

bool ReadBrick(const SectionDefinition::Page& page, BrickInput& in, PageReader& read) {
  for (std::size_t i = 0; i < 6; ++i)
    if (!read.Number(i, in.values[i])) return false;
  in.bond = CodeOfChoice(BondItems(), page.choices[0], kBondOffset);
  in.confinement = CodeOfChoice(ConfinementItems(), page.choices[1], kConfinementOffset);
  return true;
}

void StoreBrick(RCBRICKWALLSection& s, const BrickInput& in) {
  s.thick = in.values[0];
  s.f_mc = in.values[1];
  s.f_bc = in.values[2];
  s.SIGMA_N = in.values[3];
  s.Wb_offset = in.values[4];
  s.Hb_offset = in.values[5];
  s.bond = in.bond;
  s.confinement = in.confinement;
}

struct ShearWallInput {
  double dims[6] = {};  // lw, t2, tf, tw, t2b, tfb
  double fc = 0;
  float values[8] = {};  // H, Hn, mu, f_y, f_yh, nh, f_yv, nv
  std::string sizes[3];  // db, dbh, dbv, as typed
};

bool ReadShearWall(const SectionDefinition::Page& page, ShearWallInput& in, PageReader& read) {
  for (std::size_t i = 0; i < 6; ++i)
    if (!read.Number(i, in.dims[i])) return false;
  float fc = 0;
  if (!read.Number(6, fc)) return false;
  if (!read.Number(6, in.fc)) return false;
  for (std::size_t i = 0; i < 8; ++i)
    if (!read.Number(7 + i, in.values[i])) return false;
  for (std::size_t i = 0; i < 3; ++i) in.sizes[i] = page.choices[i];
  return true;
}

void StoreShearWall(RCSHEARWALLSection& s, const ShearWallInput& in, bool dims) {
  if (dims) {
    s.lw = in.dims[0], s.t2 = in.dims[1], s.tf = in.dims[2];
    s.tw = in.dims[3], s.t2b = in.dims[4], s.tfb = in.dims[5];
  }
  s.f_c = static_cast<float>(in.fc);
  s.H = in.values[0];
  s.Hn = in.values[1];
  s.mu = in.values[2];
  s.db_sz = in.sizes[0];
  s.f_y = in.values[3];
  s.dbh_sz = in.sizes[1];
  s.f_yh = in.values[4];
  s.nh = in.values[5];
  s.dbv_sz = in.sizes[2];
  s.f_yv = in.values[6];
  s.nv = in.values[7];
}

void GiveBars(SectionFlyweight& section, const std::vector<Rebar>& bars) {
  section.Rebars.clear();
  for (const Rebar& bar : bars) section.Rebars.push_back(std::make_unique<Rebar>(bar));
}

// The fields of a concrete page into the input of its kind; when one does
// not convert, why it is refused (else empty).
std::string ReadConcretePage(const SectionDefinition::Page& page, int index, int direction, ColumnInput& column,
                             BrickInput& brick, ShearWallInput& wall) {
  PageReader read(page, index);
  if (IsColumnPage(index))
    ReadColumn(page, index, direction, column, read);
  else if (index == BrickWall)
    ReadBrick(page, brick, read);
  else
    ReadShearWall(page, wall, read);
  return read.why;
}

// The dimensions read from a concrete page, in the page's order.
std::vector<double> ConcreteDims(int index, const ColumnInput& column, const BrickInput& brick,
                                 const ShearWallInput& wall) {
  if (IsColumnPage(index)) return column.dims;
  if (index == BrickWall) return {brick.values[0]};
  return std::vector<double>(std::begin(wall.dims), std::end(wall.dims));
}

// Why the dimensions read from a concrete page are refused: one whose fourth
// power (the order of a second moment of area or a torsion constant) is
// not a finite number gives properties the project file cannot hold. Empty
// when they are kept.
std::string TooLargeDimension(const SectionDefinition::Page& page, int index, const ColumnInput& column,
                              const BrickInput& brick, const ShearWallInput& wall) {
  const std::vector<double> dims = ConcreteDims(index, column, brick, wall);
  const SectionPage& table = SectionPages()[index];
  for (std::size_t i = 0; i < dims.size(); ++i) {
    const double d = dims[i];
    if (std::isfinite(d * d * d * d)) continue;
    return std::string("The ") + table.fieldLabels[i] + " \"" + page.fields[i].Text() +
           "\" gives section properties too large to keep; nothing was changed.";
  }
  return {};
}

// Why the dimensions read from a concrete page give no section the solver
// can use (SectionShapeRefusal), after "Please define a section
// completely!"; empty when they do.
std::string ShapeRefusal(const SectionDefinition::Page& page, int index, const ColumnInput& column,
                         const BrickInput& brick, const ShearWallInput& wall) {
  std::vector<std::string> texts;
  for (const NumberField& field : page.fields) texts.push_back(field.Text());
  const std::string why = SectionShapeRefusal(index, ConcreteDims(index, column, brick, wall), texts);
  return why.empty() ? why : WithRefusal(kIncomplete, why);
}

// The preview dimensions of a concrete page's section from its dimensions
// in the page's order.
PreviewDimensions PageDimensions(int index, const double* values) {
  PreviewDimensions dims{};
  const std::vector<int>& order = SectionPages()[index].previewDims;
  for (std::size_t i = 0; i < order.size(); ++i) dims[order[i]] = values[i];
  return dims;
}

// What refuses `bars` on a section of page `index` with the read input:
// bars outside its shape or on the centre of another, numbered as the
// sorted grid shows them. The brick wall has no bars.
std::vector<std::string> RefusedBars(int index, int direction, const ColumnInput& column, const ShearWallInput& wall,
                                     std::vector<Rebar> bars) {
  if (index == BrickWall || bars.empty()) return {};
  SectionDefinition::SortRebars(bars);
  const PreviewDimensions dims = PageDimensions(index, IsColumnPage(index) ? column.dims.data() : wall.dims);
  return BarsNotFitting(index, dims, direction, bars);
}

// `head`, then the first ten `lines` and how many more bars (every line in
// the box's details).
ListedText Joined(const std::string& head, const std::vector<std::string>& lines) {
  constexpr std::size_t kNamed = 10;
  constexpr ListStyle kBarLines{"\n", "\n", "\n", "\n… and "};
  ListedText text(head);
  text.AddNames(lines, kNamed, kBarLines);
  if (ListedText::Cuts(lines.size(), kNamed)) text.Add(" bars.", "");
  return text;
}

constexpr const char* kBarsDoNotFit =
    "The section's bars must lie inside it, each at a centre of its own; nothing was changed:";

}  // namespace

// ---- working bar list ----------------------------------------------------------

void SectionDefinition::SortRebars(std::vector<Rebar>& bars) {
  // Two bubble passes that swap only neighbours strictly out of order, so
  // that bars equal in Top and Left keep their order.
  const std::size_t n = bars.size();
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = 0; j + 1 < n - i; ++j)
      if (bars[j].DepthPosition > bars[j + 1].DepthPosition) std::swap(bars[j], bars[j + 1]);
  for (std::size_t i = 0; i + 1 < n; ++i)
    for (std::size_t j = 0; j + 1 < n - i; ++j)
      if (bars[j].DepthPosition == bars[j + 1].DepthPosition && bars[j].WidthPosition > bars[j + 1].WidthPosition)
        std::swap(bars[j], bars[j + 1]);
}

std::vector<SectionDefinition::RebarRow> SectionDefinition::RefreshRebarGrid() {
  SortRebars(workingBars);
  std::vector<RebarRow> rows;
  rows.reserve(workingBars.size());
  int number = 0;
  for (const Rebar& bar : workingBars)
    rows.push_back({std::to_string(++number), FormatNumber(bar.DepthPosition), FormatNumber(bar.WidthPosition),
                    bar.BarSize, FormatNumber(bar.YieldStrength)});
  return rows;
}

// ---- reset and show ----------------------------------------------------------------

void SectionDefinition::ResetConcretePages() {
  for (int page = Rectangle; page <= Circle; ++page) {
    pages[page].choices.assign(1, BarSizeItems()[0]);
    pages[page].checked = false;
  }
  pages[BrickWall].choices = {BondItems()[0], ConfinementItems()[0]};
  pages[ShearWall].choices.assign(3, BarSizeItems()[0]);
}

void SectionDefinition::ShowConcrete(SectionFlyweight& section, int index) {
  Page& page = pages[index];
  if (IsColumnPage(index)) {
    auto& s = static_cast<RCColumnSection&>(section);
    workingBars.clear();
    chosenBar = -1;
    for (const auto& bar : s.Rebars) workingBars.push_back(*bar);
    SortRebars(workingBars);
    const std::vector<double> dims = ColumnDims(s);
    std::size_t i = 0;
    for (double d : dims) page.fields[i++].Show(d);
    for (float v : {s.fcp, s.fyl, s.fyt, s.cover}) page.fields[i++].Show(v);
    // The stored bar number as its designation, in the list or not ("#12"
    // too), so that an Apply without an edit keeps it.
    page.choices[0] = "#" + std::to_string(static_cast<int>(s.hoop));
    page.fields[i++].Show(s.spacing);
    page.fields[i++].ShowWhole(s.num_hoop);
    page.checked = s.TR == 1;
    if (auto* sw = dynamic_cast<RCSWSection*>(&s)) wingDirection = sw->wing_direction;
  } else if (index == BrickWall) {
    auto& s = static_cast<RCBRICKWALLSection&>(section);
    const float values[] = {s.thick, s.f_mc, s.f_bc, s.SIGMA_N, s.Wb_offset, s.Hb_offset};
    for (std::size_t i = 0; i < 6; ++i) page.fields[i].Show(values[i]);
    page.choices[0] = ChoiceOfCode(BondItems(), s.bond, kBondOffset);
    page.choices[1] = ChoiceOfCode(ConfinementItems(), s.confinement, kConfinementOffset);
  } else {
    auto& s = static_cast<RCSHEARWALLSection&>(section);
    workingBars.clear();
    chosenBar = -1;
    for (const auto& bar : s.Rebars) workingBars.push_back(*bar);
    SortRebars(workingBars);
    const double dims[] = {s.lw, s.t2, s.tf, s.tw, s.t2b, s.tfb};
    for (std::size_t i = 0; i < 6; ++i) page.fields[i].Show(dims[i]);
    const float values[] = {s.f_c, s.H, s.Hn, s.mu, s.f_y, s.f_yh, s.nh, s.f_yv, s.nv};
    for (std::size_t i = 0; i < 9; ++i) page.fields[6 + i].Show(values[i]);
    page.choices = {s.db_sz, s.dbh_sz, s.dbv_sz};
  }
}

// ---- add ----------------------------------------------------------------------------

void SectionDefinition::AddConcrete(int index) {
  const Page& page = pages[index];
  UserPort& user = UserPort::Current();
  SectionFlyweightFactory* registry = Sections();
  const std::string tag = TrimTag(page.tag);
  if (tag.empty()) {
    user.Notify(kInputError);
    return;
  }
  if (!SectionFlyweightFactory::IsWritableTag(tag)) return;
  // A taken tag: the page keeps what the user typed.
  if (!registry->IsValidTag(tag)) {
    user.Notify(DuplicateAddText(tag));
    return;
  }
  // Every field is converted before the section exists, so that no hinge
  // material is created, or gains a user, for a section the registry would
  // not keep.
  ColumnInput column;
  BrickInput brick;
  ShearWallInput wall;
  const std::string refused = ReadConcretePage(page, index, wingDirection, column, brick, wall);
  if (!refused.empty()) {
    user.Notify(std::string(kIncomplete) + " " + refused);
    return;
  }
  if (const std::string big = TooLargeDimension(page, index, column, brick, wall); !big.empty()) {
    user.Notify(big);
    return;
  }
  if (const std::string why = ShapeRefusal(page, index, column, brick, wall); !why.empty()) {
    user.Notify(why);
    return;
  }
  if (const auto bad = RefusedBars(index, wingDirection, column, wall, workingBars); !bad.empty()) {
    Joined(kBarsDoNotFit, bad).Notify();
    return;
  }
  // Hinge materials belong to one section: where the tag's names are taken
  // (by a section renamed since), the section is built under a free name.
  const std::string owner = RCSectionFamily::FreeHingeOwnerTag(tag);
  std::unique_ptr<RCSectionFamily> section;
  if (IsColumnPage(index)) {
    auto s = MakeColumn(index, owner, column);
    StoreColumnFields(*s, column);
    section = std::move(s);
  } else if (index == BrickWall) {
    section = std::make_unique<RCBRICKWALLSection>(owner, brick.values[0], brick.values[1], brick.values[2],
                                                   brick.values[3], brick.bond, brick.confinement, brick.values[4],
                                                   brick.values[5]);
  } else {
    const double* d = wall.dims;
    auto s = std::make_unique<RCSHEARWALLSection>(owner, d[0], d[1], d[2], d[3], d[4], d[5], wall.fc);
    StoreShearWall(*s, wall, false);
    section = std::move(s);
  }
  section->TagUnregistered(tag);
  section->Color = color;
  if (index != BrickWall) {
    SortRebars(workingBars);
    GiveBars(*section, workingBars);
    workingBars.clear();
    chosenBar = -1;
  }
  SetSectionLengthUnit(*section);
  if (registry->AddSection(section.get())) {
    section.release();
    listText = tag;
    listTags.push_back(tag);
    ++listVersion;
  } else {
    user.Notify(kInputError);
    section->DetachAll();
  }
  ResetPages();
}

// ---- modify ----------------------------------------------------------------------------

bool SectionDefinition::ModifyConcrete(int index, SectionFlyweight& section) {
  const Page& page = pages[index];
  UserPort& user = UserPort::Current();
  SectionFlyweightFactory* registry = Sections();
  const std::string& tag = page.tag;
  bool rename = false;
  if (!TagAllowsModify(tag, section, rename)) return true;
  // All or nothing: a field that does not convert changes nothing, the tag
  // and the bars included.
  ColumnInput column;
  BrickInput brick;
  ShearWallInput wall;
  const std::string refused = ReadConcretePage(page, index, wingDirection, column, brick, wall);
  if (!refused.empty()) {
    user.Notify(std::string(kInputError) + " " + refused);
    return false;
  }
  if (const std::string big = TooLargeDimension(page, index, column, brick, wall); !big.empty()) {
    user.Notify(big);
    return false;
  }
  if (const std::string why = ShapeRefusal(page, index, column, brick, wall); !why.empty()) {
    user.Notify(why);
    return false;
  }
  if (const auto bad = RefusedBars(index, wingDirection, column, wall, workingBars); !bad.empty()) {
    Joined(kBarsDoNotFit, bad).Notify();
    return false;
  }
  if (rename) registry->RenameSection(&section, tag);
  if (IsColumnPage(index)) {
    GiveBars(section, workingBars);
    StoreColumnDims(section, column.dims);
    StoreColumnFields(static_cast<RCColumnSection&>(section), column);
  } else if (index == BrickWall) {
    StoreBrick(static_cast<RCBRICKWALLSection&>(section), brick);
  } else {
    GiveBars(section, workingBars);
    StoreShearWall(static_cast<RCSHEARWALLSection&>(section), wall, true);
  }
  section.ComputeProperties();
  return true;
}

// ---- Count ---------------------------------------------------------------------------------

bool SectionDefinition::PageShowsColumn(int index, const SectionFlyweight& section) const {
  const Page& page = pages[index];
  if (!IsColumnPage(index) || page.tag != section.GetTag()) return false;
  ColumnInput column;
  BrickInput brick;
  ShearWallInput wall;
  if (!ReadConcretePage(page, index, wingDirection, column, brick, wall).empty()) return false;
  const auto& s = static_cast<const RCColumnSection&>(section);
  if (column.dims != ColumnDims(s) || column.fcp != s.fcp || column.fyl != s.fyl || column.fyt != s.fyt ||
      column.cover != s.cover || column.hoop != s.hoop || column.spacing != s.spacing ||
      column.numHoop != s.num_hoop || column.tr != s.TR)
    return false;
  if (auto* sw = dynamic_cast<const RCSWSection*>(&s); sw && sw->wing_direction != wingDirection) return false;
  // The grid shows the working list sorted; the section's bars in that order.
  std::vector<Rebar> stored;
  for (const auto& bar : s.Rebars) stored.push_back(*bar);
  SortRebars(stored);
  std::vector<Rebar> shown = workingBars;
  SortRebars(shown);
  if (stored.size() != shown.size()) return false;
  for (std::size_t i = 0; i < stored.size(); ++i) {
    const Rebar& a = stored[i];
    const Rebar& b = shown[i];
    if (a.BarSize != b.BarSize || a.DepthPosition != b.DepthPosition || a.WidthPosition != b.WidthPosition ||
        a.YieldStrength != b.YieldStrength)
      return false;
  }
  return true;
}

void SectionDefinition::Count(int index) {
  // The section chosen in the list, or the one the page shows after an
  // Apply wrote the page into it.
  SectionFlyweight* section = Selected();
  if (!section) section = Shown();
  if (!section || (index != Rectangle && index != Circle)) return;
  if (!SectionPages()[index].isKind(*section)) return;
  UserPort& user = UserPort::Current();
  // The evaluation works on the section as stored: a page that shows
  // anything else (a bar added, a dimension typed) would be reported on as
  // if it had been evaluated.
  if (!PageShowsColumn(index, *section)) {
    user.Notify("Apply the changes first: Count evaluates the section " + section->GetTag() +
                " as stored, and the page differs from it.");
    return;
  }
  float load = 0;
  if (!ParseFieldFloat(pages[index].load, load)) {
    std::string why = FieldRefusal("P", pages[index].load, FieldKind::Single);
    user.Notify(std::string(kInputError) + " " + why);
    return;
  }
  // The section as stored: its bars must lie inside it, each at a centre of
  // its own (a file may hold any).
  std::vector<Rebar> bars;
  for (const auto& bar : section->Rebars) bars.push_back(*bar);
  SortRebars(bars);
  const std::vector<double> stored = ColumnDims(*section);
  if (const auto bad = BarsNotFitting(index, PageDimensions(index, stored.data()), 0, bars); !bad.empty()) {
    Joined("The section " + section->GetTag() + " cannot be evaluated:", bad).Notify();
    return;
  }
  // A section the evaluation refuses is refused here, before the report is
  // touched: the user is told why, and the report of the last evaluation
  // stays as it was.
  if (const std::string why = static_cast<RCColumnSection*>(section)->ColumnHingeRefusal(kCountLength, load);
      !why.empty()) {
    user.Notify(why);
    return;
  }
  // The evaluation runs even when the report cannot be written: the hinge
  // materials it fills do not depend on the file.
  std::string error;
  const bool written = WriteFileReplacing(
      kSchoolSectionReport, [&](std::ostream& os) { section->EvaluateColumnHinges(kCountLength, load, os); },
      error);
  std::error_code ec;
  const std::filesystem::path where = std::filesystem::absolute(kSchoolSectionReport, ec);
  const std::string path = ec ? std::string(kSchoolSectionReport) : where.string();
  if (written)
    user.Notify("The report of the evaluation of " + section->GetTag() + " was written to " + path + ".");
  else
    user.Notify(std::string("Cannot write ") + path + "!" + (error.empty() ? "" : "\n" + error));
  // The dialog colour follows the section's, yellow after an evaluation, so
  // that a Modify that follows (a rename) keeps it.
  color = section->Color;
}
