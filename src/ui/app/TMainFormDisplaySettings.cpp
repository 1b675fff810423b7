// The main window's display settings: defaults, preference files and the
// pushes into the stores and the views' tag fonts.
#include <QTimer>
#include <fstream>

#include "app/TMainForm.h"
#include "files/ModelSession.h"
#include "model/ElementDB.h"
#include "model/GridDB.h"
#include "model/NodeDB.h"
#include "properties/OutputSettings.h"
#include "util/UserPort.h"
#include "views/3d/TOpenGLForm.h"
#include "views/plane/TChildForm.h"

namespace {

// Runs `read` on the preference file `name` when it can be found and opened.
// Values the file gives that could not be read as written are told once,
// when the window has come up: the reading runs before it is shown.
template <typename Read>
void ReadPreferenceFile(TMainForm* form, const PreferenceFiles& files, const char* name, Read read) {
  const std::string path = files.PathToRead(name);
  if (path.empty()) return;
  std::ifstream in(path, std::ios::binary);
  if (!in) return;
  DisplaySettings::UnreadWords unread;
  read(in, &unread);
  if (unread.Empty()) return;
  QTimer::singleShot(0, form, [report = unread.Report(path)] { report.Notify(); });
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
  ReadPreferenceFile(this, preferenceFiles, DisplaySettings::kColorFileName,
                     [this](std::istream& in, DisplaySettings::UnreadWords* unread) {
                       display.ReadColors(in, unread);
                     });
}

void TMainForm::ReadDisplaySizeFile() {
  ReadPreferenceFile(this, preferenceFiles, DisplaySettings::kSizeFileName,
                     [this](std::istream& in, DisplaySettings::UnreadWords* unread) {
                       display.ReadSizes(in, unread);
                     });
}

void TMainForm::ReadDisplayItemsFile() {
  ReadPreferenceFile(this, preferenceFiles, DisplaySettings::kItemsFileName,
                     [this](std::istream& in, DisplaySettings::UnreadWords* unread) {
                       display.ReadItems(in, unread);
                     });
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
