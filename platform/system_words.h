#pragma once

#include <string_view>

// How the command-line tool's help and messages speak of the folders and
// drives of the system it runs on: drive letters and This PC on Windows,
// mount points elsewhere. Each system's words are in
// platform/<system>/system_words.cpp.
namespace kestran {

struct SystemWords {
  // What a FOLDER operand is, with an example: one sentence.
  std::string_view folderOperand;
  // The end of the sentence "So does ..." after the values a write refuses:
  // the folders refused, or asked about, on this system; one or more
  // sentences.
  std::string_view refusedFolders;
  // How the drive is ejected here, after "so the USB disk can be pulled out
  // safely:"; one sentence.
  std::string_view ejectWay;
};

const SystemWords &systemWords();

}  // namespace kestran
