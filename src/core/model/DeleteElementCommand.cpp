/*
 * Deletes up to three groups of elements through the element store as one undoable step, working
 * from copies of the lists it was built with.
 */
#include "model/DeleteElementCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

DeleteElementCommand::DeleteElementCommand(const std::vector<LineElement*>& lines,
                                           const std::vector<JointElement*>& joints,
                                           const std::vector<PanelElement*>& panels)
    : lines(lines),
      joints(joints),
      panels(panels),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void DeleteElementCommand::Execute() {
  ElementDB* db = records.Elements();
  if (!lines.empty()) db->DeleteLineElements(lines);
  if (!joints.empty()) db->DeleteJointElements(joints);
  if (!panels.empty()) db->DeletePanelElements(panels);
  // Taken once, after the last group, so that one Unexecute brings back all the groups together.
  records.Take();
}

void DeleteElementCommand::Unexecute() { records.Give(); }
