// tessarine-file: looks into project and legend files from the command line.
//   tessarine-file dump FILE.kgd            prints the file as JSON
//   tessarine-file dump FILE.kgl            prints the legend file's two lists as JSON
//   tessarine-file roundtrip IN OUT         reads IN and writes it again (.kgd or .kgl)
#include <iostream>
#include <string>
#include <vector>

#include "model/ProjectJson.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return tess::runFileTool(args, std::cout, std::cerr);
}
