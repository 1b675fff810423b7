#pragma once

#include <memory>
#include <string>

#include "evaluation/RCRectangularSection.h"
#include "properties/Rebar.h"

inline void AddBar(RCRectangularSection& section, const std::string& size, float top, float left,
                   float fy) {
  section.Rebars.push_back(std::make_unique<Rebar>(size, top, left, fy));
}

// The column of the report test: 50 x 40 cm, f'c 280, eight bars on all
// four faces, #4 hoops in two legs at 10 cm. Unless `symmetric`, the faces
// differ (#8 on top, #6 at the bottom, #7 left and #5 right of mid-depth),
// so that every positive strength differs from its negative one.
inline std::unique_ptr<RCRectangularSection> MakeReportColumn(const std::string& tag = "C1",
                                                              bool symmetric = false) {
  auto section = std::make_unique<RCRectangularSection>(tag, 50.0, 40.0, 280.0);
  section->fyl = 4200.0f;
  section->fyt = 2800.0f;
  section->cover = 4.0f;
  section->hoop = 4.0f;
  section->spacing = 10.0f;
  section->num_hoop = 2;
  section->TR = 0;
  const float rows[3] = {6.0f, 25.0f, 44.0f};
  const float cols[3] = {6.0f, 20.0f, 34.0f};
  for (float top : rows)
    for (float left : cols)
      if (!(top == 25.0f && left == 20.0f)) {
        const char* size = "#8";
        if (!symmetric && top == 44.0f) size = "#6";
        if (!symmetric && top == 25.0f) size = left < 20.0f ? "#7" : "#5";
        AddBar(*section, size, top, left, 4200.0f);
      }
  return section;
}
