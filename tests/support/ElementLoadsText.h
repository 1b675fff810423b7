#pragma once

#include <cstdio>
#include <string>

#include "model/LineElement.h"
#include "model/Node.h"
#include "properties/ElementLoad.h"
#include "properties/PointElementLoad.h"
#include "properties/UniformElementLoad.h"

// The loads of `e` as a test compares them: "case: part part | case: ...",
// each part its kind ('U'niform, 'P'oint, user-'D'efined), direction,
// value and, for a point load, its position with `decimals` decimals;
// measured from the end at the lower X where `fromLowerX`, else from node I.
inline std::string ElementLoadsText(const LineElement* e, int decimals, bool fromLowerX = false) {
  const bool reversed = fromLowerX && e->GetNodeI()->X() > e->GetNodeJ()->X();
  std::string out;
  for (const ElementLoad* load : e->ElementLoads()) {
    if (!out.empty()) out += " | ";
    out += load->LoadCaseName() + ":";
    for (auto part = load->PartsBegin(); part != load->PartsEnd(); ++part) {
      const ElementLoad* p = *part;
      char text[96];
      if (p->KindText() == PointElementLoad::Kind())
        std::snprintf(text, sizeof text, " P %s %g @%.*f", p->direction.c_str(), p->value, decimals,
                      reversed ? 1.0f - p->position : p->position);
      else if (p->KindText() == UniformElementLoad::Kind())
        std::snprintf(text, sizeof text, " U %s %g", p->direction.c_str(), p->value);
      else
        std::snprintf(text, sizeof text, " D %s", p->direction.c_str());
      out += text;
    }
  }
  return out;
}
