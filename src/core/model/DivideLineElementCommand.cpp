/*
 * Has the element store divide the given lines, then takes change records from both the element
 * and the node store so that undo can return both.
 */
#include "model/DivideLineElementCommand.h"

#include "model/ElementDB.h"
#include "model/NodeDB.h"

DivideLineElementCommand::DivideLineElementCommand(const std::vector<LineElement*>& elements,
                                                   std::int32_t count, float ratio)
    : elements(elements),
      count(count),
      ratio(ratio),
      records(ElementDB::Instance(), NodeDB::Instance()) {}

void DivideLineElementCommand::Execute() {
  records.Elements()->DivideLineElements(elements, count, ratio);
  records.Take();
}

void DivideLineElementCommand::Unexecute() { records.Give(); }
