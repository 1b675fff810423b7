#pragma once

#include <array>
#include <string>
#include <vector>

#include "editing/DefinitionFields.h"

class REZ;

// The logic of the rigid end zone dialog: the List of zone tags, the Tag
// field, the six offset fields (Xi, Yi, Zi, Xj, Yj, Zj) and the current zone,
// with the actions OK runs.
class REZDefinition {
 public:
  enum class Action { Add, Edit, Delete, DeleteRedundant };
  // Offset fields in the order the dialog reads them.
  enum Field { Xi, Yi, Zi, Xj, Yj, Zj, kFieldCount };

  REZDefinition();

  // Tags of all zones in registry order, as of the last refill.
  const std::vector<std::string>& ListTags() const { return listTags; }
  void FillList();
  // Counts the refills, so that a view refills its own list only after one.
  int ListVersion() const { return listVersion; }

  const std::string& ListText() const { return listText; }
  const std::string& TagText() const { return tagText; }
  const std::string& FieldText(int field) const { return fields[field].Text(); }

  // The user changed the List's text (typed or picked): the Tag field takes
  // it without blanks and the zone of that tag becomes current; its offsets
  // are shown. A text naming no zone shows "Operating Error!", leaves no zone
  // current and keeps the fields.
  void ListChanged(const std::string& text);
  // The user changed the Tag field: blanks are dropped, one "Incorrect
  // Format" each. Gives the field's text.
  const std::string& TagChanged(const std::string& text);
  void FieldChanged(int field, const std::string& text) { fields[field].SetText(text); }

  // The zone last picked while the registry still lists it, or none.
  REZ* CurrentZone() const;

  // Runs OK's action; true when the views are to be refreshed (an edit).
  bool Ok(Action action);

  // Empties the Tag field and sets the offset fields to "0.".
  void ClearFields();

 private:
  bool ReadOffsets(std::array<float, 3>& iEnd, std::array<float, 3>& jEnd) const;
  void Add();
  bool Edit();
  void Delete();
  void DeleteRedundant();
  void Forget();

  std::vector<std::string> listTags;
  std::string listText;
  std::string tagText;
  std::array<NumberField, kFieldCount> fields;
  REZ* current = nullptr;
  int listVersion = 0;
};
