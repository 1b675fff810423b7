/*
 * Connects the model file slots to the full project writer, passing each progress value to
 * whichever user port is current at that moment. Reader and writer are shared instances that live
 * until the program ends, so the slots can hold plain pointers.
 */
#include "files/ProjectFileWriter.h"

#include "files/ProjectFileReader.h"
#include "files/ProjectWriter.h"
#include "properties/FiberSectionFlyweight.h"
#include "properties/SectionFlyweightFactory.h"
#include "util/UserPort.h"

ProjectFileWriter* ProjectFileWriter::Instance() {
  static ProjectFileWriter writer;
  return &writer;
}

void ProjectFileWriter::Write(std::ostream& os, const std::string& targetPath) {
  ProjectWriter::Write(os, ProjectWriter::Mode::kFull, targetPath,
                       [](int value) { UserPort::Current().ProgressStep(value); });
}

bool ProjectFileWriter::HasFiberSections() const {
  // A fiber section whose fiber list is empty does not count.
  for (const SectionFlyweight* section : SectionFlyweightFactory::Instance()->Sections())
    if (auto* fiber = dynamic_cast<const FiberSectionFlyweight*>(section); fiber && !fiber->Fibers.empty())
      return true;
  return false;
}

void ProjectFileWriter::InstallProjectFileIO() {
  ModelFileIO::InstallProjectReader(ProjectFileReader::Instance());
  ModelFileIO::InstallWriter(Instance());
}
