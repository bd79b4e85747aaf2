#pragma once

#include <QString>

namespace kestran {

// The operating instructions shown beside the controls, one text per
// language, lines separated by "\n".
QString InstructionText(int language);

}  // namespace kestran
