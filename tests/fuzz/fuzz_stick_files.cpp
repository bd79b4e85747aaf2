// Puts any three files (or folders, or nothing) at a stick's root and runs
// what `kestran-params show` runs on them: reading, checking and both
// reports. Besides crashes and sanitizer reports it fails when a report is
// not valid UTF-8, when one holds a control character that could move a
// terminal's cursor, or when the reading lost or changed a byte.
//
// Input: one byte of flags (bits 0-2: which files exist, bits 3-5: which of
// them are folders instead), two bytes with the lengths of the first two
// files; the rest is the content, the third file taking what is left.
#include "cli/stick_report.h"
#include "core/stick/parameter_files.h"
#include "core/stick/stick_check.h"
#include "core/stick/stick_reading.h"
#include "core/text/utf8.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace {

const std::filesystem::path &stickRoot() {
  static const std::filesystem::path root = [] {
    // In $TMPDIR, which script/fuzz points at a folder it removes afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "kestran-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return std::filesystem::path(pattern);
  }();
  return root;
}

bool holdsTerminalControl(std::string_view text, bool newlinesAllowed) {
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && !(newlinesAllowed && c == '\n')) || byte == 0x7F) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
  if (size < 3) return 0;
  const unsigned flags = data[0];
  std::string_view rest(reinterpret_cast<const char *>(data + 3), size - 3);
  std::array<std::string_view, 3> contents;
  for (std::size_t i = 0; i < 2; ++i) {
    contents[i] = rest.substr(0, std::min<std::size_t>(data[1 + i], rest.size()));
    rest.remove_prefix(contents[i].size());
  }
  contents[2] = rest;

  const std::filesystem::path &root = stickRoot();
  for (std::size_t i = 0; i < 3; ++i) {
    const std::filesystem::path path = root / kestran::ParameterFileNames[i];
    std::filesystem::remove_all(path);
    if (!(flags & (1u << i))) continue;
    if (flags & (8u << i)) {
      std::filesystem::create_directory(path);
    } else {
      std::ofstream(path, std::ios::binary)
          .write(contents[i].data(), static_cast<std::streamsize>(contents[i].size()));
    }
  }

  const kestran::StickFiles files = kestran::readStickFiles(root);
  for (std::size_t i = 0; i < 3; ++i) {
    const bool present = (flags & (1u << i)) && !(flags & (8u << i));
    if (present != (files[i].state == kestran::StickFileState::Present)) std::abort();
    if (present && files[i].bytes != contents[i]) std::abort();
  }
  const kestran::StickCheck check = kestran::checkStickFiles(files);
  // What the editor writes always passes.
  if (files[0].state == kestran::StickFileState::Present && files[0].bytes == "TV ZEK 1   " &&
      files[1].state == kestran::StickFileState::Present && files[1].bytes == "1" &&
      files[2].state == kestran::StickFileState::Present && files[2].bytes == "2210" && !check.ok())
    std::abort();

  // A format the system might name, the stick's name for it given as it is;
  // a label as any stick may carry, here the first file's bytes.
  const std::string rootText = root.string();
  const kestran::cli::StickReport report{
      rootText, {"exfat", "1.0"}, {std::string(contents[0]), "1A2B-3C4D"}, files, check};
  const std::string text = kestran::cli::stickReportText(report);
  std::string json = kestran::cli::stickReportJson(report);
  if (!kestran::isValidUtf8(text) || holdsTerminalControl(text, true)) std::abort();
  // One line: its line break at the end, and no other.
  if (!json.ends_with('\n')) std::abort();
  json.pop_back();
  if (!kestran::isValidUtf8(json) || holdsTerminalControl(json, false)) std::abort();
  return 0;
}
