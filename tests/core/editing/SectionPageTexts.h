#pragma once

// What the user types into one page of the section dialog, and what the
// page's fields show.

#include <cstddef>
#include <string>
#include <vector>

#include "editing/SectionDefinition.h"

// Page `page` chosen, `tag` typed as its tag and `values` into its fields
// in order.
inline void FillSectionPage(SectionDefinition& d, int page, const std::string& tag,
                            const std::vector<std::string>& values) {
  d.ChoosePage(page);
  d.TagChanged(page, tag);
  for (std::size_t i = 0; i < values.size(); ++i) d.FieldChanged(page, static_cast<int>(i), values[i]);
}

// The texts the fields of page `page` show.
inline std::vector<std::string> SectionPageTexts(const SectionDefinition& d, int page) {
  std::vector<std::string> out;
  for (const NumberField& f : d.PageAt(page).fields) out.push_back(f.Text());
  return out;
}
