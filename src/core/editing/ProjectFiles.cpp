#include "editing/ProjectFiles.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "editing/ModelFileIO.h"
#include "util/NumberText.h"

namespace fs = std::filesystem;

namespace {

std::string UpperTail(const std::string& text, std::size_t count) {
  std::string tail = text.size() >= count ? text.substr(text.size() - count) : text;
  for (char& c : tail) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return tail;
}

}  // namespace

ModelFileKind ChooseModelFileKind(const std::string& path) {
  const std::string tail = UpperTail(path, 3);
  if (tail == "IPT") return ModelFileKind::Project;
  if (tail == "S2K") return ModelFileKind::Sap2000;
  return ModelFileKind::Unknown;
}

void MakeBackupCopy(const std::string& path) {
  std::error_code ec;
  fs::copy_file(fs::u8path(path), fs::u8path(path + "_COPY"), fs::copy_options::skip_existing, ec);
}

std::string WithIptExtension(const std::string& name) {
  return UpperTail(name, 4) == ".IPT" ? name : name + ".ipt";
}

std::string ImportedProjectPath(const std::string& s2kPath) {
  if (s2kPath.size() < 4) return s2kPath + ".ipt";
  return s2kPath.substr(0, s2kPath.size() - 4) + ".ipt";
}

bool WriteProjectFile(const std::string& path, ModelFileWriter& writer, std::string& error) {
  const fs::path target = fs::u8path(path);
  fs::path temporary = target;
  temporary += ".saving~";
  std::error_code ec;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      error = "Cannot create the file " + temporary.string();
      return false;
    }
    UseFileLocale(out);
    writer.Write(out, path);
    out.flush();
    if (!out) {
      out.close();
      fs::remove(temporary, ec);
      error = "Cannot write the file " + temporary.string();
      return false;
    }
  }
  fs::rename(temporary, target, ec);
  if (ec) {
    fs::remove(temporary, ec);
    error = "Cannot replace the file " + path;
    return false;
  }
  return true;
}
