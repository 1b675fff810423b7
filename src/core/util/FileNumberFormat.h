#pragma once

#include <ios>
#include <locale>
#include <ostream>

#include "util/NumberText.h"

// While alive, gives a stream the number format of the project file: the
// file locale (FileLocale: "." as decimal point, no digit grouping, real
// numbers that are not finite written as 0), the default
// floating-point notation with six significant digits, no field width. The
// stream's own settings come back when the scope ends, so a writer can be
// handed any stream.
//
// The locale is changed only when the stream does not have the file locale
// already, which is never the case for the files this program writes
// (FileOutput has it from the start): changing the locale of a file stream
// makes it write out its buffer, and a file buffer whose write fails there
// is left broken (its next write throws). So the streams this writes files
// through keep their locale untouched, and a failed write stays a plain
// failure of the stream.
class FileNumberFormat {
 public:
  explicit FileNumberFormat(std::ostream& os)
      : os(os), flags(os.flags()), precision(os.precision()), width(os.width()), fill(os.fill()),
        imbued(!(os.getloc() == FileLocale())) {
    if (imbued) locale = os.imbue(FileLocale());
    os.flags(std::ios_base::dec | std::ios_base::skipws);
    os.precision(6);
    os.width(0);
  }
  ~FileNumberFormat() {
    // A failed stream is left as it is: it writes nothing more anyway.
    if (imbued && !os.bad()) os.imbue(locale);
    os.flags(flags);
    os.precision(precision);
    os.width(width);
    os.fill(fill);
  }
  FileNumberFormat(const FileNumberFormat&) = delete;
  FileNumberFormat& operator=(const FileNumberFormat&) = delete;

 private:
  std::ostream& os;
  std::ios_base::fmtflags flags;
  std::streamsize precision;
  std::streamsize width;
  char fill;
  bool imbued;
  std::locale locale;
};
