#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "files/ReadVORTAN.h"
#include "support/ModelFixture.h"
#include "support/TempFolder.h"

// Reads model-file text written to a fresh temporary folder.
class ReaderTest : public ModelFixture {
 protected:
  void TearDown() override {
    reader.reset();
    ModelFixture::TearDown();
  }

  // Writes `text` as it is to `name` in the folder; returns its path.
  std::string WriteFile(const std::string& text, const std::string& name = "model.ipt") {
    return folder.Write(name, text);
  }

  // Reads a file made of the header lines "VORTAN", a title and the units
  // kgf and m, then `body`, then "STOP".
  ReadStatus ReadBody(const std::string& body) { return ReadText("VORTAN\nTitle\nkgf\nm\n" + body + "STOP\n"); }

  ReadStatus ReadText(const std::string& text) {
    path = WriteFile(text);
    reader = std::make_unique<ReadVORTAN>();
    return reader->Read(path);
  }

  std::string Echo() const { return Slurp(path + "_echo"); }

  bool Noticed(const std::string& text) const {
    for (const std::string& n : user.Notices())
      if (n == text) return true;
    return false;
  }
  int NoticeCount(const std::string& text) const {
    int count = 0;
    for (const std::string& n : user.Notices()) count += n == text;
    return count;
  }

  TempFolder folder{"kelmir_reader"};
  std::string path;
  std::unique_ptr<ReadVORTAN> reader;
};
