#pragma once

#include <QString>
#include <QStringList>

#include <string>
#include <string_view>
#include <vector>

// The one way a name of the model (a section, material, group, load case
// ...) becomes text on the screen and the screen's text a name again.
//
// The model keeps a name as the bytes its file has. A name in UTF-8 shows
// as such. A name whose bytes are not UTF-8 (old Windows programs wrote
// their names in Windows-1252) shows as those bytes read in Windows-1252,
// every byte one character, so that it can be read; the shown text is
// remembered with the bytes it came from, so that the text chosen from a
// list or left in a box gives back the name byte for byte, and the name
// stays as the file has it. Any other text (typed by the user) is taken as
// UTF-8.
//
// The screen's side lives on the user-interface thread only.
class NameText {
 public:
  // The text that shows `bytes`.
  static QString Shown(std::string_view bytes);
  // The name whose shown text is `shown`.
  static std::string Bytes(const QString& shown);
  // Shown, for each of a list of names.
  static QStringList ShownList(const std::vector<std::string>& names);
};
