#pragma once

#include <ios>
#include <locale>
#include <ostream>

// While alive, gives a stream the number format of the project file: the
// classic locale ("." as decimal point, no digit grouping), the default
// floating-point notation with six significant digits, no field width. The
// stream's own settings come back when the scope ends, so a writer can be
// handed any stream.
class FileNumberFormat {
 public:
  explicit FileNumberFormat(std::ostream& os)
      : os(os), locale(os.getloc()), flags(os.flags()), precision(os.precision()),
        width(os.width()), fill(os.fill()) {
    os.imbue(std::locale::classic());
    os.flags(std::ios_base::dec | std::ios_base::skipws);
    os.precision(6);
    os.width(0);
  }
  ~FileNumberFormat() {
    os.imbue(locale);
    os.flags(flags);
    os.precision(precision);
    os.width(width);
    os.fill(fill);
  }
  FileNumberFormat(const FileNumberFormat&) = delete;
  FileNumberFormat& operator=(const FileNumberFormat&) = delete;

 private:
  std::ostream& os;
  std::locale locale;
  std::ios_base::fmtflags flags;
  std::streamsize precision;
  std::streamsize width;
  char fill;
};
