// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// tessarine-file convert IN OUT: a chart written as the other kind of file,
// chosen by OUT's ending (.kgd or .tessarine). IN is told by its content. A
// document that one sheet cannot hold is refused with the reason.
#include <ostream>
#include <string>
#include <vector>

#include "model/Platform.h"

namespace tess {

bool isConvertCommand(const std::vector<std::string>& args);

// 0 when written, 1 when IN cannot be read, OUT cannot be written or a .kgd
// cannot hold the chart (the reason on err), 2 for a usage error.
int runConvertCommand(const std::vector<std::string>& args, std::ostream& err, DiskWriter& disk);

} // namespace tess
