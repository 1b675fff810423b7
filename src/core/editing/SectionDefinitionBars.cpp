// The bar entry of the section dialog's concrete pages: choosing a bar of
// the working list in a reinforcement grid, adding, replacing and deleting
// bars. The list is the dialog's own; sections take it only through the
// pages' Add and Modify.
#include "editing/SectionDefinition.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

bool ReadPageDimensions(const SectionDefinition::Page& page, int index, PreviewDimensions& dims) {
  const SectionPage& table = SectionPages()[index];
  for (std::size_t i = 0; i < table.previewDims.size(); ++i) {
    double value = 0;
    if (!page.fields[i].Read(value)) return false;
    dims[table.previewDims[i]] = value;
  }
  return true;
}

}  // namespace

std::optional<BarEntryText> SectionDefinition::ChooseBar(int row) {
  if (row < 0 || row >= static_cast<int>(workingBars.size())) {
    chosenBar = -1;
    return std::nullopt;
  }
  chosenBar = row;
  return TextOfBar(workingBars[row]);
}

bool SectionDefinition::AddOrEditBar(int page, const BarEntryText& entry) {
  PreviewDimensions dims{};
  const bool dimsRead = ReadPageDimensions(pages[page], page, dims);
  std::string message;
  std::optional<Rebar> bar = ReadBarEntry(entry, page, dims, dimsRead, wingDirection, message);
  if (!bar) {
    UserPort::Current().Notify(message);
    return false;
  }
  // Two bars at one centre are one bar entered twice.
  for (std::size_t i = 0; i < workingBars.size(); ++i) {
    if (static_cast<int>(i) == chosenBar) continue;
    if (workingBars[i].DepthPosition == bar->DepthPosition && workingBars[i].WidthPosition == bar->WidthPosition) {
      UserPort::Current().Notify("The bar's centre (Top " + FormatNumber(bar->DepthPosition) + ", Left " +
                                 FormatNumber(bar->WidthPosition) + ") is the centre of bar No. " +
                                 std::to_string(i + 1) + " already.");
      return false;
    }
  }
  if (chosenBar >= 0 && chosenBar < static_cast<int>(workingBars.size()))
    workingBars[chosenBar] = *bar;
  else
    workingBars.push_back(*bar);
  chosenBar = -1;
  SortRebars(workingBars);
  return true;
}

bool SectionDefinition::DeleteBar() {
  if (chosenBar < 0 || chosenBar >= static_cast<int>(workingBars.size())) {
    UserPort::Current().Notify("Choose the bar to delete in the list first.");
    return false;
  }
  workingBars.erase(workingBars.begin() + chosenBar);
  chosenBar = -1;
  return true;
}
