// tessarine-file: looks into project files from the command line.
//   tessarine-file dump FILE.kgd            prints the file as JSON
//   tessarine-file roundtrip IN.kgd OUT.kgd  reads IN and writes it again
#include <iostream>
#include <string>
#include <vector>

#include "model/ProjectJson.h"
#include "ui/platform/PosixDisk.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    tess::ui::PosixDisk disk;
    return tess::runFileTool(args, std::cout, std::cerr, disk);
}
