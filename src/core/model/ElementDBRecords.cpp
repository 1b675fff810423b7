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
#include "util/FileNumberFormat.h"
#include "util/Prefetch.h"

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

template <class List>
void RaiseByNames(const List& list, char letter, std::int32_t& maximum) {
  for (const auto* element : list) {
    std::int32_t n = 0;
    if (NameNumber(element->Name(), letter, n) && n > maximum) maximum = n;
  }
}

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

void ElementDB::RemoveElementLoadByName(const std::string& caseName) {
  // Looked up once; each element then compares shared texts.
  const InternedText name(caseName);
  for (const List<LineElement>* list : {&beams, &columns, &braces}) {
    PrefetchAhead next(list->begin(), list->end(), 8);
    for (LineElement* e : *list) {
      next.Step();
      e->RemoveElementLoadByName(name);
    }
  }
}

void ElementDB::ResetNameCounters() {
  // A name of any element counts, whatever its kind: a panel renamed "E7"
  // keeps the next automatic line-element name above it.
  std::int32_t lineMax = 0;
  std::int32_t panelMax = 0;
  std::int32_t jointMax = 0;
  auto count = [&](const auto& list) {
    RaiseByNames(list, 'E', lineMax);
    RaiseByNames(list, 'P', panelMax);
    RaiseByNames(list, 'J', jointMax);
  };
  count(beams);
  count(columns);
  count(braces);
  count(panels);
  count(joints);
  LineElement::serialCounter = lineMax;
  PanelElement::serialCounter = panelMax;
  JointElement::serialCounter = jointMax;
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
  // alone.
  LineElement::ResetCounters();
  PanelElement::ResetCounters();
  JointElement::ResetCounters();
  ResetNameCounters();

  std::int32_t number = 0;
  for (LineElement* e : beams) {
    e->Write(os);
    e->solverNumber = ++number;
    NoteModelChange();
  }
  for (LineElement* e : columns) {
    e->Write(os);
    e->solverNumber = ++number;
    NoteModelChange();
  }
  for (LineElement* e : braces) {
    if (withoutBraces)
      e->WriteWithoutBraces(os);
    else
      e->Write(os);
    e->solverNumber = ++number;
    NoteModelChange();
  }
  for (PanelElement* p : panels) {
    p->Write(os);
    p->solverNumber = ++number;
    NoteModelChange();
  }
  for (JointElement* j : joints) {
    j->Write(os);
    j->solverNumber = ++number;
    NoteModelChange();
  }
  for (const AREA* a : areas) a->Write(os);

  for (LineElement* e : beams)
    if (e->HasElementLoads()) e->WriteElementLoads(os);
  for (LineElement* e : columns)
    if (e->HasElementLoads()) e->WriteElementLoads(os);
  for (LineElement* e : braces)
    if (e->HasElementLoads()) e->WriteElementLoads(os);
}
