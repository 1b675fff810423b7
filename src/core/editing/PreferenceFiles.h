#pragma once

#include <string>

// Where the display preference files live. They are read from the user's
// folder ($XDG_CONFIG_HOME/kelmir, by default ~/.config/kelmir) when the
// file is there, else from the program's folder, else not at all; they are
// written only to the user's folder, which is made when missing.
class PreferenceFiles {
 public:
  PreferenceFiles(std::string userFolder, std::string programFolder);

  // $XDG_CONFIG_HOME/kelmir, or $HOME/.config/kelmir when XDG_CONFIG_HOME is
  // unset or empty; empty when neither variable is set.
  static std::string DefaultUserFolder();

  // The path to read `name` from: the user folder's file when it exists,
  // else the program folder's when that exists, else empty.
  std::string PathToRead(const std::string& name) const;

  // Writes `text` as the file `name` of the user folder through a temporary
  // file and a rename, so a failed write leaves the old file as it was.
  // True when the file was written.
  bool Write(const std::string& name, const std::string& text) const;

  const std::string& UserFolder() const { return userFolder; }
  const std::string& ProgramFolder() const { return programFolder; }

 private:
  std::string userFolder;
  std::string programFolder;
};
