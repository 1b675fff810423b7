// kelmir-resultgen STEM [options]: writes result files in the solver's
// formats with values that tell where they lie (see ResultGen.h).
//
//   --header SN[,SE[,ER[,GR]]]  header values (node steps, element steps,
//                               energy rows, force-group rows)
//   --nodes N --elements E      write the node / element histories
//   --budget KIB                split them into numbered parts (0: one file)
//   --both                      numbered parts and the unnumbered file
//   --modes M                   write STEM.showMode
//   --text                      write .ENERGY, .SectionX/Y/Z and .EIGEN
//   --energy-groups G1,G2       energy group columns
//   --force-groups G1,G2        force group columns
//   --alpha A --beta B          values of .EIGEN
//   --header-bytes B            write only B bytes of the header
//   --no-header                 no header file
//   --omit SUFFIX               leave a file out (".showNode2")
//   --cut SUFFIX:BYTES          cut bytes off the end of a file
#include <iostream>
#include <string>
#include <vector>

#include "resultgen/ResultGen.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  resultgen::Options options;
  std::string error;
  if (!resultgen::ParseArguments(args, options, error)) {
    std::cerr << "kelmir-resultgen: " << error << "\n"
              << "usage: kelmir-resultgen STEM [--header SN,SE,ER,GR] [--nodes N] [--elements E]"
                 " [--budget KIB] [--both] [--modes M] [--text] [--energy-groups G,..]"
                 " [--force-groups G,..] [--alpha A] [--beta B] [--header-bytes B] [--no-header]"
                 " [--omit SUFFIX] [--cut SUFFIX:BYTES]\n";
    return 2;
  }
  if (!resultgen::Generate(options, error)) {
    std::cerr << "kelmir-resultgen: " << error << "\n";
    return 1;
  }
  return 0;
}
