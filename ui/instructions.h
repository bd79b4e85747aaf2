#pragma once

#include <QString>

namespace kestran {

// The operating instructions shown beside the controls, one text per
// language, lines separated by "\n".
QString instructionText(int language);

}  // namespace kestran
