#include "results/ReadEigen.h"

#include <fstream>
#include <locale>

#include "results/TextResultReader.h"

namespace {

constexpr int kMostWords = 20001;

}  // namespace

ReadEigen::ReadEigen(const std::string& path) {
  std::ifstream in;
  // Words are split at white space as the "C" locale knows it.
  in.imbue(std::locale::classic());
  in.open(path);
  std::string word;
  for (int read = 0; read < kMostWords && in >> word; ++read) {
    if (word != "Beta") continue;
    std::string alpha, beta;
    in >> alpha >> beta;
    Alpha = TextNumber(alpha);
    Beta = TextNumber(beta);
    break;
  }
  done = true;
}
