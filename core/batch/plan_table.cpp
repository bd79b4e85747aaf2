#include "core/batch/plan_table.h"

#include "core/text/utf8.h"

#include <algorithm>

namespace kestran {
namespace {

// The separator the first line uses, counted outside quotes.
char separatorOf(std::string_view text) {
  std::size_t commas = 0;
  std::size_t semicolons = 0;
  bool quoted = false;
  for (const char c : text) {
    if (c == '"') quoted = !quoted;  // enough to skip a quoted separator
    if (quoted) continue;
    if (c == '\n' || c == '\r') break;
    if (c == ',') ++commas;
    if (c == ';') ++semicolons;
  }
  return semicolons > commas ? ';' : ',';
}

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const std::size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

PlanTable readPlanTable(std::string_view bytes) {
  PlanTable table;
  if (bytes.starts_with(ByteOrderMark)) bytes.remove_prefix(ByteOrderMark.size());
  if (!isValidUtf8(bytes)) {
    table.problem = PlanTable::Problem::NotUtf8;
    return table;
  }
  table.separator = separatorOf(bytes);

  std::vector<PlanTable::Row> rows;
  PlanTable::Row row{1, {}};
  std::string field;
  bool quoted = false;
  int rowNumber = 1;
  const auto endRow = [&] {
    row.fields.push_back(std::move(field));
    field.clear();
    rows.push_back(std::move(row));
    row = {++rowNumber, {}};
  };
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const char c = bytes[i];
    if (quoted) {
      if (c == '"' && i + 1 < bytes.size() && bytes[i + 1] == '"') {
        field += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        field += c;
      }
      continue;
    }
    // A quote opens a quoted field only at its start; within a plain field
    // it is a character of it (Canal "5").
    if (c == '"' && field.empty()) {
      quoted = true;
    } else if (c == table.separator) {
      row.fields.push_back(std::move(field));
      field.clear();
    } else if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
      continue;  // the LF ends the row
    } else if (c == '\n' || c == '\r') {
      endRow();
    } else {
      field += c;
    }
  }
  if (quoted) {
    table.problem = PlanTable::Problem::QuoteNotClosed;
    table.problemLine = row.line;
    return table;
  }
  if (!field.empty() || !row.fields.empty()) endRow();

  const auto blank = [](const PlanTable::Row &r) {
    return std::all_of(r.fields.begin(), r.fields.end(),
                       [](const std::string &f) { return trimmed(f).empty(); });
  };
  // Blank lines before the header are no header; blank rows after it, as a
  // spreadsheet leaves at the end (";;;"), are no sets.
  const auto header = std::find_if_not(rows.begin(), rows.end(), blank);
  if (header == rows.end()) {
    table.problem = PlanTable::Problem::Empty;
    return table;
  }
  for (const std::string &name : header->fields) table.header.push_back(trimmed(name));
  for (auto it = header + 1; it != rows.end(); ++it)
    if (!blank(*it)) table.rows.push_back(std::move(*it));
  return table;
}

}  // namespace kestran
