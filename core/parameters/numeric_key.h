#pragma once

namespace kestran {

// The numeric boxes take digits and the control characters that editing
// needs (backspace, the clipboard shortcuts, ...). Carriage return (Enter),
// the blank, signs, letters, code 127 and everything from 128 up are refused.
constexpr bool isNumericKey(char32_t key) {
  return (key >= U'0' && key <= U'9') || (key < 32 && key != 13);
}

}  // namespace kestran
