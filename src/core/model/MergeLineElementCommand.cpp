/*
 * The merge goes through the element store that the records hold. Take runs even when nothing is
 * selected, and undo relies on the records alone.
 */
#include "model/MergeLineElementCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

MergeLineElementCommand::MergeLineElementCommand(const std::vector<LineElement*>& elements)
    : elements(elements), records(ElementDB::Instance(), NodeDB::Instance()) {}

void MergeLineElementCommand::Execute() {
  if (!elements.empty()) records.Elements()->MergeLineElements(elements);
  records.Take();
}

void MergeLineElementCommand::Unexecute() { records.Give(); }
