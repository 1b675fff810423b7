#include "results/ReadEigen.h"

#include <cmath>
#include <fstream>
#include <locale>
#include <tuple>

#include "results/TextResultReader.h"
#include "util/DecimalNumber.h"
#include "util/NumberText.h"
#include "util/UserPort.h"

namespace {

constexpr int kMostWords = 20001;

}  // namespace

ReadEigen::ReadEigen(const std::string& path, const std::string& name) {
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
    // The two words that are not plain finite numbers, as the energy and
    // force-group readers name theirs.
    std::string named;
    int count = 0;
    for (const auto& [key, text, value] :
         {std::tuple{"Alpha", &alpha, Alpha}, std::tuple{"Beta", &beta, Beta}}) {
      if (IsDecimalNumber(*text) && std::isfinite(value)) continue;
      ++count;
      named += std::string("\n  ") + key + ": \"" + text->substr(0, 40) + (text->size() > 40 ? "...\"" : "\"") +
               " (read as " + StreamNumber(value) + ")";
    }
    if (count > 0)
      UserPort::Current().Notify((name.empty() ? path : name) + "  holds " + std::to_string(count) +
                                 (count == 1 ? " word that is not a number:" : " words that are not numbers:") +
                                 named);
    break;
  }
  done = true;
}
