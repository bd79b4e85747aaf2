#include "cli/batch_record.h"

#include <QDateTime>

#include <system_error>

namespace kestran::cli {
namespace {

// "2027-01-03T23:45:12Z": a spreadsheet reads it, and no clock's zone is assumed.
std::string utcNow() { return QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString(); }

}  // namespace

std::string csvField(std::string_view text) {
  std::string field(text);
  if (!field.empty() && (field.front() == '=' || field.front() == '+' || field.front() == '-' ||
                         field.front() == '@'))
    field.insert(0, 1, '\'');
  if (field.find_first_of(",;\"\r\n") == std::string::npos) return field;
  std::string quoted = "\"";
  for (const char c : field) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

BatchRecord::BatchRecord(const std::filesystem::path &file) {
  if (file.empty()) return;
  asked_ = true;
  std::error_code failed;
  const bool fresh =
      !std::filesystem::exists(file, failed) || std::filesystem::file_size(file, failed) == 0;
  out_.open(file, std::ios::binary | std::ios::app);
  if (out_ && fresh) out_ << "time,set,name,sid,tsid,note,label,serial,result\r\n" << std::flush;
}

void BatchRecord::add(const BatchSet &set, const VolumeIdentity &stick, std::string_view result) {
  if (!out_) return;
  // CR LF, as spreadsheets write CSV; flushed, so that a record survives a
  // batch that ends hard.
  out_ << csvField(utcNow()) << ',' << set.number << ',' << csvField(set.values.serviceName) << ','
       << csvField(set.values.serviceId) << ',' << csvField(set.values.tsId) << ','
       << csvField(set.note) << ',' << csvField(stick.label) << ',' << csvField(stick.serial) << ','
       << csvField(result) << "\r\n"
       << std::flush;
}

}  // namespace kestran::cli
