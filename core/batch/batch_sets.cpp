/*
 * Turns a typed list of profiles or a CSV plan into numbered sets. Both routes gather refusals
 * item by item or row by row, so one attempt can show several mistakes; a fault in the plan's text
 * or header ends the reading at once, since the rows cannot be interpreted without them. At the
 * end a single refusal empties the list of sets. The plan route finds cells by header position,
 * starts from a profile's values where one is given, lays filled cells over them, then checks the
 * result and compares it with earlier rows.
 */
#include "core/batch/batch_sets.h"

#include "core/batch/plan_table.h"
#include "core/parameters/profile.h"
#include "core/parameters/value_range.h"
#include "core/text/translatable.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>
#include <tuple>

namespace kestran {
namespace {

std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  // Text of blanks alone has to leave here: substr with a start of npos would throw.
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(" \t") - first + 1));
}

std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) {
    // Only A to Z change, so the bytes of other UTF-8 letters pass through untouched.
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  });
  return text;
}

// Digits only: a list of profiles is typed, not a spreadsheet's number.
std::optional<int> profileNumber(std::string_view text) {
  int number = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The parse must reach the end of the text, so "7x" is refused, as is a number too large for
  // int.
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

// The row stays 0, which marks a set that came from a list; setsFromPlan copies the profile and
// values out and keeps its own row.
BatchSet profileSet(int profile) {
  const ProfileParameters derived = deriveProfile(profile);
  BatchSet set;
  set.profile = profile;
  set.values = {derived.serviceName, derived.serviceId, derived.tsId};
  return set;
}

Words whole(const char *text, std::vector<Words::Value> values = {}) {
  return {text, std::move(values)};
}

void numberSets(BatchSets &result) {
  // Numbers follow the position in the list, so this has to run after the last change to it.
  for (std::size_t i = 0; i < result.sets.size(); ++i)
    result.sets[i].number = static_cast<int>(i) + 1;
}

using SetKey = std::tuple<std::string, std::string, std::string>;

// The note and the profile are left out: two rows with the same three values are the same set even
// when their notes differ.
SetKey keyOf(const SaveValues &values) {
  return {values.serviceName, values.serviceId, values.tsId};
}

const char *fieldColumn(SaveField field) {
  switch (field) {
    case SaveField::ServiceName:
      return "name";
    case SaveField::ServiceId:
      return "sid";
    case SaveField::TsId:
      return "tsid";
  }
  return "name";
}

Words rowAndColumn(int row, std::string column) {
  return whole(QT_TRANSLATE_NOOP("kestran::StickWords", "Row %1 of the plan, column %2:"),
               {textValue(std::to_string(row)), textValue(std::move(column))});
}

// The columns of the header, by their lowered names.
struct Columns {
  // Each is an index into a row's fields; an unset one means the header lacks that column, which
  // index 0 could not express.
  std::optional<std::size_t> profile, name, sid, tsid, note;
};

}  // namespace

BatchSets setsFromProfiles(std::string_view list) {
  BatchSets result;
  const auto refuse = [&](const char *fact, std::string value) {
    result.refusals.push_back({{}, whole(fact, {textValue(std::move(value))})});
  };
  std::map<int, bool> listed;
  std::string_view rest = list;
  bool any = false;
  while (true) {
    const std::size_t comma = rest.find(',');
    const std::string item = trimmed(rest.substr(0, comma));
    // Empty items are skipped, so "1-4,,7," reads as 1-4 and 7.
    if (!item.empty()) {
      any = true;
      // The search starts at the second character, so a leading minus stays with the number: "-5"
      // reads as -5 and is refused below as beyond the profiles, not as a malformed range.
      const std::size_t dash = item.find('-', 1);
      const std::optional<int> first = profileNumber(trimmed(item.substr(0, dash)));
      const std::optional<int> last =
          dash == std::string::npos ? first : profileNumber(trimmed(item.substr(dash + 1)));
      // This test comes first because the next one dereferences both ends. A reversed range such
      // as "8-1" is refused here too.
      if (!first || !last || *last < *first) {
        refuse(QT_TRANSLATE_NOOP("kestran::StickWords",
                                 "%1 is not a profile or a range of profiles such as 1-8."),
               item);
      } else if (*first < ProfileFirst || *last > ProfileLast) {
        refuse(QT_TRANSLATE_NOOP("kestran::StickWords",
                                 "%1 goes beyond the profiles, which run from 1 to 99."),
               item);
      } else {
        // Both ends are within the profiles by now, which bounds the loop. For "1-3,2" the first
        // item adds 1, 2 and 3, and the second is refused as a repeat.
        for (int profile = *first; profile <= *last; ++profile) {
          if (listed[profile]) {
            refuse(QT_TRANSLATE_NOOP("kestran::StickWords",
                                     "Profile %1 is listed twice: each set goes to one stick."),
                   std::to_string(profile));
            continue;
          }
          listed[profile] = true;
          result.sets.push_back(profileSet(profile));
        }
      }
    }
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  if (!any)
    result.refusals.push_back(
        {{},
         whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                 "No profiles were given: list them as 1-8 or 1-4,7,9-12."))});
  if (!result.refusals.empty()) result.sets.clear();
  numberSets(result);
  return result;
}

BatchSets setsFromPlan(std::string_view bytes, const std::filesystem::path &file) {
  BatchSets result;
  const auto refuseFile = [&](const char *fact) {
    result.refusals.push_back({{}, whole(fact, {pathValue(file)})});
  };
  const PlanTable table = readPlanTable(bytes);
  switch (table.problem) {
    case PlanTable::Problem::NotUtf8:
      refuseFile(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "The plan %1 is not UTF-8 text. Save it from the spreadsheet "
                                   "as \"CSV UTF-8\" and try again."));
      return result;
    case PlanTable::Problem::Empty:
      refuseFile(QT_TRANSLATE_NOOP("kestran::StickWords", "The plan %1 is empty."));
      return result;
    case PlanTable::Problem::QuoteNotClosed:
      result.refusals.push_back(
          {whole(QT_TRANSLATE_NOOP("kestran::StickWords", "Row %1 of the plan:"),
                 {textValue(std::to_string(table.problemLine))}),
           whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "A field opens a quote (\") that is never closed."))});
      return result;
    case PlanTable::Problem::None:
      break;
  }

  Columns columns;
  for (std::size_t i = 0; i < table.header.size(); ++i) {
    const std::string name = lowered(table.header[i]);
    std::optional<std::size_t> *column = name == "profile" ? &columns.profile
                                         : name == "name"  ? &columns.name
                                         : name == "sid"   ? &columns.sid
                                         : name == "tsid"  ? &columns.tsid
                                         : name == "note"  ? &columns.note
                                                           : nullptr;
    // An unknown heading is skipped here, before the null pointer could be dereferenced below.
    if (!column) continue;
    if (*column) {
      result.refusals.push_back(
          {{},
           whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "The plan's header names the column %1 twice."),
                 {textValue(name)})});
      return result;
    }
    *column = i;
  }
  if (!columns.profile && !(columns.name && columns.sid && columns.tsid)) {
    result.refusals.push_back(
        {{},
         whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                 "The plan's first row must name its columns: profile, or name, "
                                 "sid and tsid (and note, if wanted)."))});
    return result;
  }

  std::map<SetKey, int> rowOfSet;
  for (const PlanTable::Row &row : table.rows) {
    const auto field = [&](const std::optional<std::size_t> &column) -> std::string {
      // A short row is allowed: cells beyond its end read as empty.
      if (!column || *column >= row.fields.size()) return {};
      return row.fields[*column];
    };
    const auto refuse = [&](std::string column, Words fact) {
      result.refusals.push_back({rowAndColumn(row.line, std::move(column)), std::move(fact)});
    };
    if (row.fields.size() > table.header.size()) {
      // Blank surplus cells are ignored, while filled ones point to an unquoted separator. Under
      // the header profile,note the row 3,Rack A, slot 3 splits into three fields, and the third,
      // " slot 3", gets the row refused.
      const bool extraFilled =
          std::any_of(row.fields.begin() + static_cast<std::ptrdiff_t>(table.header.size()),
                      row.fields.end(), [](const std::string &f) { return !trimmed(f).empty(); });
      if (extraFilled) {
        result.refusals.push_back(
            {whole(QT_TRANSLATE_NOOP("kestran::StickWords", "Row %1 of the plan:"),
                   {textValue(std::to_string(row.line))}),
             whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                     "It holds more fields than the header names; a value with "
                                     "a separator (%1) in it must be quoted."),
                   {textValue(std::string(1, table.separator))})});
        continue;
      }
    }

    BatchSet set;
    set.row = row.line;
    set.note = trimmed(field(columns.note));
    const std::string profileText = trimmed(field(columns.profile));
    if (!profileText.empty()) {
      const RangeCheck check = checkWholeNumberInRange(profileText, ProfileFirst, ProfileLast);
      if (check.verdict != RangeVerdict::InRange) {
        refuse("profile", whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                                  "The profile %1 is not a number from 1 to 99."),
                                {textValue(profileText)}));
        continue;
      }
      // Only the profile and the values are copied, so the row and note set above survive.
      const BatchSet derived = profileSet(check.value);
      set.profile = derived.profile;
      set.values = derived.values;
    }
    // A value given beside a profile overrides it, as --name does for write.
    bool missing = false;
    // Takes the cell if it is filled, else leaves what the profile gave. A row with profile 5 and
    // only its name filled gets that name with the sid and tsid of profile 5.
    const auto take = [&](const std::optional<std::size_t> &column, const char *name,
                          std::string &value) {
      const std::string given = field(column);
      if (!given.empty()) {
        value = given;
      } else if (profileText.empty()) {
        missing = true;
        refuse(name, whole(QT_TRANSLATE_NOOP(
                         "kestran::StickWords",
                         "It is empty, and the row gives no profile to take the value from.")));
      }
    };
    take(columns.name, "name", set.values.serviceName);
    take(columns.sid, "sid", set.values.serviceId);
    take(columns.tsid, "tsid", set.values.tsId);
    // Tested after all three calls, so a row with two empty cells gets a refusal for each.
    if (missing) continue;
    const std::vector<PlanFinding> findings = checkSaveValues(set.values);
    for (const PlanFinding &finding : findings) refuse(fieldColumn(finding.field), finding.fact);
    if (!findings.empty()) continue;

    // emplace leaves an existing entry alone, so the row named is the first that held the set: if
    // rows 2, 5 and 7 match, both 5 and 7 point to row 2.
    const auto [earlier, added] = rowOfSet.emplace(keyOf(set.values), row.line);
    if (!added) {
      result.refusals.push_back(
          {whole(QT_TRANSLATE_NOOP("kestran::StickWords", "Row %1 of the plan:"),
                 {textValue(std::to_string(row.line))}),
           whole(QT_TRANSLATE_NOOP("kestran::StickWords",
                                   "It holds the same set as row %1: each set goes to one stick."),
                 {textValue(std::to_string(earlier->second))})});
      continue;
    }
    result.sets.push_back(std::move(set));
  }
  // When rows were refused, those refusals already explain an empty list.
  if (result.refusals.empty() && result.sets.empty())
    refuseFile(QT_TRANSLATE_NOOP("kestran::StickWords", "The plan %1 lists no sets."));
  if (!result.refusals.empty()) result.sets.clear();
  // Numbers count sets, not rows: with the header in row 1 and a blank row 2, set 1 has row 3.
  numberSets(result);
  return result;
}

std::string setText(const BatchSet &set) {
  std::string text = set.values.serviceName;
  text.append(" · SID ").append(set.values.serviceId).append(" · TS ID ").append(set.values.tsId);
  if (!set.note.empty()) text.append(" (").append(set.note).append(")");
  return text;
}

}  // namespace kestran
