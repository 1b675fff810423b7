// The element store's displayed loads, its walks over the element loads and
// its records of the project file.
#include <charconv>
#include <cstdint>
#include <string>

#include "model/AREA.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/JointElement.h"
#include "model/LineElement.h"
#include "model/ModelRevision.h"
#include "model/PanelElement.h"
#include "properties/AnalysisFactory.h"
#include "properties/CompositeElementLoad.h"
#include "properties/ElementLoad.h"
#include "util/FileNumberFormat.h"
#include "util/Prefetch.h"
#include "util/WalkAhead.h"

namespace {

// The number after the leading letter of `name` when the name is that
// letter followed by a decimal integer within the signed 32-bit range (an
// optional sign included); false otherwise.
bool NameNumber(const std::string& name, char letter, std::int32_t& number) {
  if (name.size() < 2 || name[0] != letter) return false;
  const char* first = name.data() + 1;
  const char* last = name.data() + name.size();
  if (*first == '+') ++first;
  if (first == last || *first == '+') return false;
  auto [end, error] = std::from_chars(first, last, number);
  return error == std::errc() && end == last;
}

// The highest numbers of the automatic names ("E<n>", "P<n>", "J<n>") among
// the names counted. A name of any element counts, whatever its kind: a
// panel renamed "E7" keeps the next automatic line-element name above it.
struct NameMaxima {
  std::int32_t line = 0;
  std::int32_t panel = 0;
  std::int32_t joint = 0;

  void Count(const std::string& name) {
    if (name.empty()) return;
    std::int32_t* maximum = nullptr;
    switch (name[0]) {
      case 'E':
        maximum = &line;
        break;
      case 'P':
        maximum = &panel;
        break;
      case 'J':
        maximum = &joint;
        break;
      default:
        return;
    }
    std::int32_t n = 0;
    if (NameNumber(name, name[0], n) && n > *maximum) *maximum = n;
  }
  template <class List>
  void CountAll(const List& list) {
    for (const auto* element : list) Count(element->Name());
  }
  void SetCounters() const {
    LineElement::serialCounter = line;
    PanelElement::serialCounter = panel;
    JointElement::serialCounter = joint;
  }
};

}  // namespace

bool ElementDB::SetDisplayedElementLoad(const std::string& caseName) {
  std::array<double, 3> maxima{};
  auto visit = [&](LineElement* e) {
    e->SelectDisplayedLoad(caseName);
    const double values[3] = {e->GetDisplayedMagnitude(), e->GetDisplayedForceFEF(),
                              e->GetDisplayedMomentFEF()};
    for (int i = 0; i < 3; ++i)
      if (values[i] > maxima[i]) maxima[i] = values[i];
  };
  for (LineElement* e : columns) visit(e);
  for (LineElement* e : beams) visit(e);
  for (LineElement* e : braces) visit(e);
  for (AREA* a : areas) a->SelectLabel(caseName);

  bool any = false;
  for (int i = 0; i < 3; ++i) {
    if (maxima[i] == 0) continue;
    any = true;
    loadMaxima[i] = maxima[i];
    loadScales[i] = static_cast<float>(gridDB->scale * 50 / maxima[i]);
  }
  return any;
}

void ElementDB::RemoveElementLoadByName(const std::string& caseName, bool beamsToo) {
  // Looked up once; each element then compares shared texts.
  const InternedText name(caseName);
  for (const List<LineElement>* list : {&beams, &columns, &braces}) {
    if (list == &beams && !beamsToo) continue;
    // Only the lists of loads are read: they are asked for a few elements
    // ahead, and the loads held once the lists are in.
    const std::vector<LineElement*> items = list->ToVector();
    const std::size_t count = items.size();
    for (std::size_t k = 0; k < count; ++k) {
      if (k + 8 < count) Prefetch(&items[k + 8]->ElementLoads());
      if (k + 4 < count) Prefetch(items[k + 4]->ElementLoads().data());
      items[k]->RemoveElementLoadByName(name);
    }
  }
}

void ElementDB::ResetNameCounters() {
  NameMaxima maxima;
  maxima.CountAll(beams);
  maxima.CountAll(columns);
  maxima.CountAll(braces);
  maxima.CountAll(panels);
  maxima.CountAll(joints);
  maxima.SetCounters();
}

void ElementDB::RaiseNameCounter(const std::string& name) {
  struct Prefix {
    char letter;
    std::int32_t* counter;
  };
  for (Prefix p : {Prefix{'E', &LineElement::serialCounter}, Prefix{'P', &PanelElement::serialCounter},
                   Prefix{'J', &JointElement::serialCounter}}) {
    std::int32_t n = 0;
    if (NameNumber(name, p.letter, n) && n > *p.counter) *p.counter = n;
  }
}

void ElementDB::Write(std::ostream& os) { WriteBlock(os, false); }

void ElementDB::WriteWithoutBraces(std::ostream& os) { WriteBlock(os, true); }

void ElementDB::WriteBlock(std::ostream& os, bool withoutBraces) {
  FileNumberFormat format(os);
  // The element lines and the load lines name the cases of the analyses as
  // they are now, like the analysis block written before them.
  AnalysisFactory::Instance()->CollectAnalysisLoadCases();

  // The writers count every element again; the load-area serial is left
  // alone. The name counters are set from the names met on the way (one
  // walk over the elements, which are far apart in memory); until then they
  // keep their values, so that a write that throws leaves them as they were.
  const std::int32_t serials[3] = {LineElement::serialCounter, PanelElement::serialCounter,
                                   JointElement::serialCounter};
  LineElement::ResetCounters();
  PanelElement::ResetCounters();
  JointElement::ResetCounters();
  LineElement::serialCounter = serials[0];
  PanelElement::serialCounter = serials[1];
  JointElement::serialCounter = serials[2];
  NameMaxima maxima;

  // The memory a line element's records need: the element, then its end
  // nodes' names and its load list, then the loads' case names.
  auto askElement = [](const LineElement* e) { PrefetchRange(e, sizeof(LineElement)); };
  // (A name is asked for as a whole: a short one lies inside the string,
  // which may straddle two cache lines.)
  auto askLinks = [](const LineElement* e) {
    for (const Node* n : {e->GetNodeI(), e->GetNodeJ()})
      if (n) PrefetchRange(&n->Name(), sizeof(std::string));
    if (e->HasElementLoads()) Prefetch(e->ElementLoads().data());
  };
  auto askLoads = [](const LineElement* e) {
    for (const ElementLoad* load : e->ElementLoads())
      PrefetchRange(&load->LoadCaseName(), sizeof(std::string));
  };
  auto askLoadNames = [](const LineElement* e) {
    for (const ElementLoad* load : e->ElementLoads()) Prefetch(load->LoadCaseName().data());
  };

  // Every element gets its solver number on the way; the model's revision
  // moves once for all of them, when the walk ends (however it ends).
  struct NoteChangeAtEnd {
    ~NoteChangeAtEnd() { NoteModelChange(); }
  } noteChange;
  // An element that has no solver line takes no number: the numbers are
  // those of the solver, which counts its element lines (and those of the
  // reader, which counts them the same way).
  std::int32_t number = 0;
  auto writeLine = [&](LineElement* e, bool withoutBrace) {
    maxima.Count(e->Name());
    if (withoutBrace)
      e->WriteWithoutBraces(os);
    else
      e->Write(os);
    e->solverNumber = withoutBrace || e->HasSolverLine() ? ++number : 0;
  };
  WalkAhead(
      beams.ToVector(), [&](LineElement* e) { writeLine(e, false); }, askElement, askLinks, askLoads,
      askLoadNames);
  WalkAhead(
      columns.ToVector(), [&](LineElement* e) { writeLine(e, false); }, askElement, askLinks, askLoads,
      askLoadNames);
  WalkAhead(
      braces.ToVector(), [&](LineElement* e) { writeLine(e, withoutBraces); }, askElement, askLinks,
      askLoads, askLoadNames);
  for (PanelElement* p : panels) {
    maxima.Count(p->Name());
    p->Write(os);
    p->solverNumber = p->HasSolverLine() ? ++number : 0;
  }
  for (JointElement* j : joints) {
    maxima.Count(j->Name());
    j->Write(os);
    j->solverNumber = j->HasSolverLine() ? ++number : 0;
  }
  maxima.SetCounters();
  // An area's records need the area, then its corners' names and its
  // first load.
  WalkAhead(
      areas.ToVector(), [&os](const AREA* a) { a->Write(os); },
      [](const AREA* a) { PrefetchRange(a, sizeof(AREA)); },
      [](const AREA* a) {
        for (const Node* n : {a->node1, a->node2, a->node3, a->node4})
          if (n) PrefetchRange(&n->Name(), sizeof(std::string));
        if (!a->loads.empty()) PrefetchRange(&*a->loads.begin(), sizeof(*a->loads.begin()));
      });

  // The load records need the element, its load list, the loads (case
  // name, end forces, parts) and then the parts and the end forces.
  auto askLoadObjects = [](const LineElement* e) {
    // (The held loads are composites; the size covers the simple kinds too.)
    for (const ElementLoad* load : e->ElementLoads()) PrefetchRange(load, sizeof(CompositeElementLoad));
  };
  auto askLoadParts = [](const LineElement* e) {
    for (const ElementLoad* load : e->ElementLoads()) {
      Prefetch(load->LoadCaseName().data());
      if (!load->fixedEndForces.empty())
        PrefetchRange(load->fixedEndForces.data(), load->fixedEndForces.size() * sizeof(double));
      if (load->PartsBegin() != load->PartsEnd()) Prefetch(&*load->PartsBegin());
    }
  };
  auto askPartObjects = [](const LineElement* e) {
    for (const ElementLoad* load : e->ElementLoads())
      for (auto part = load->PartsBegin(); part != load->PartsEnd(); ++part)
        PrefetchRange(*part, sizeof(CompositeElementLoad));
  };
  auto askLoadList = [](const LineElement* e) {
    if (e->HasElementLoads()) Prefetch(e->ElementLoads().data());
  };
  auto writeLoads = [&os](LineElement* e) {
    if (e->HasElementLoads()) e->WriteElementLoads(os);
  };
  for (const auto* list : {&beams, &columns, &braces})
    WalkAhead(list->ToVector(), writeLoads, askElement, askLoadList, askLoadObjects, askLoadParts,
              askPartObjects);
}
