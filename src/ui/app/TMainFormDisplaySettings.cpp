// The main window's display settings: defaults, preference files and the
// pushes into the stores and the views' tag fonts.
#include <fstream>

#include "app/TMainForm.h"
#include "files/ModelSession.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Runs `read` on the preference file `name` when it can be found and opened.
template <typename Read>
void ReadPreferenceFile(const PreferenceFiles& files, const char* name, Read read) {
  const std::string path = files.PathToRead(name);
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (in) read(in);
}

}  // namespace

void TMainForm::InitDisplaySizes() {
  display.SetDefaultSizes();
  // The size defaults also reset the output settings, the nonlinearity
  // code, the shortest drawn element and the hinge display scale.
  OutputSettings::Instance()->Reset();
  ModelSession::Instance()->Reset();
  MinimumElementLength = 0.001;
  HingeDisplayScale = 0.01f;
  ReadDisplaySizeFile();
  PushDisplaySizes();
}

void TMainForm::InitDisplayItems() {
  display.SetDefaultItems();
  // The item defaults also reset the options of the result dialogs.
  HingeStateIndex = 0;
  ResultDisplayOptions = {false, false, false};
  ModeNumber = 1;
  HingeStep = 0;
  ReadDisplayItemsFile();
  PushDisplayFlags();
}

void TMainForm::SetDefaultDisplayColors() { display.SetDefaultColors(); }

void TMainForm::ReadDisplayColorFile() {
  ReadPreferenceFile(preferenceFiles, DisplaySettings::kColorFileName,
                     [this](std::istream& in) { display.ReadColors(in); });
}

void TMainForm::ReadDisplaySizeFile() {
  ReadPreferenceFile(preferenceFiles, DisplaySettings::kSizeFileName,
                     [this](std::istream& in) { display.ReadSizes(in); });
}

void TMainForm::ReadDisplayItemsFile() {
  ReadPreferenceFile(preferenceFiles, DisplaySettings::kItemsFileName,
                     [this](std::istream& in) { display.ReadItems(in); });
}

bool TMainForm::WriteDisplayColorFile() {
  return preferenceFiles.Write(DisplaySettings::kColorFileName, display.ColorsText());
}

bool TMainForm::WriteDisplaySizeFile() {
  return preferenceFiles.Write(DisplaySettings::kSizeFileName, display.SizesText());
}

bool TMainForm::WriteDisplayItemsFile() {
  return preferenceFiles.Write(DisplaySettings::kItemsFileName, display.ItemsText());
}

void TMainForm::PushDisplayColors() {
  display.PushColors(*nodeDB_, *elementDB_, *gridDB_);
}

void TMainForm::PushDisplaySizes() {
  display.PushSizes(*nodeDB_, *elementDB_);
  if (PlaneView) {
    PlaneView->SetNodeTagFontSize(display.Node_Info_Tag_Size);
    PlaneView->SetElementTagFontSize(display.Element_Info_Tag_Size);
  }
  if (View3D) {
    View3D->SetNodeTagFontSize(display.Node_Info_Tag_Size);
    View3D->SetElementTagFontSize(display.Element_Info_Tag_Size);
  }
}

void TMainForm::PushDisplayFlags() { display.PushFlags(*nodeDB_, *elementDB_); }
