#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kestran {

// A plan file as a spreadsheet saves it as CSV: rows of fields, the first
// row the header. Spreadsheets write a comma, or a semicolon where the
// decimal mark is a comma (Spanish, German, ...); a field may be quoted
// ("Rack A, slot 3"), with "" for a quote inside and line breaks kept;
// lines end in CR LF or LF; "CSV UTF-8" begins with a byte-order mark.
struct PlanTable {
  struct Row {
    int line = 0;  // the row's number as the spreadsheet shows it: the header is row 1
    std::vector<std::string> fields;
  };
  enum class Problem {
    None,
    NotUtf8,         // most likely the spreadsheet's plain "CSV", in the system's code page
    Empty,           // no header row
    QuoteNotClosed,  // `problemLine`: the row whose quoted field runs to the end
  };
  Problem problem = Problem::None;
  int problemLine = 0;
  char separator = ',';
  std::vector<std::string> header;  // trimmed of blanks
  std::vector<Row> rows;            // rows with no field filled are left out
};

// Reads `bytes`, the whole file. The separator is the one of comma and
// semicolon that the header row holds more of outside quotes.
PlanTable readPlanTable(std::string_view bytes);

}  // namespace kestran
