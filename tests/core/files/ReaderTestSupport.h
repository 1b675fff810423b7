#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "files/ReadVORTAN.h"
#include "support/ModelFixture.h"

// Reads model-file text written to a fresh temporary folder.
class ReaderTest : public ModelFixture {
 protected:
  void SetUp() override {
    ModelFixture::SetUp();
    static std::atomic<int> serial{0};
    folder = std::filesystem::temp_directory_path() /
             ("kelmir_reader_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    reader.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    ModelFixture::TearDown();
  }

  // Writes `text` as it is to `name` in the folder; returns its path.
  std::string WriteFile(const std::string& text, const std::string& name = "model.ipt") {
    const std::filesystem::path path = folder / name;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return path.string();
  }

  // Reads a file made of the header lines "VORTAN", a title and the units
  // kgf and m, then `body`, then "STOP".
  ReadStatus ReadBody(const std::string& body) { return ReadText("VORTAN\nTitle\nkgf\nm\n" + body + "STOP\n"); }

  ReadStatus ReadText(const std::string& text) {
    path = WriteFile(text);
    reader = std::make_unique<ReadVORTAN>();
    return reader->Read(path);
  }

  std::string Echo() const {
    std::ifstream in(path + "_echo", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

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

  std::filesystem::path folder;
  std::string path;
  std::unique_ptr<ReadVORTAN> reader;
};
