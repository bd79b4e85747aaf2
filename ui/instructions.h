#pragma once

#include "ui/text_table.h"

#include <QString>

namespace kestran {

// The operating instructions shown beside the controls, one text per
// language, lines separated by "\n".
QString instructionText(Language language);

}  // namespace kestran
