#include "core/stick/parameter_files.h"

#include "core/text/utf8.h"
#include "core/parameters/value_range.h"

namespace kestran {
namespace {

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

ServiceNameFaults checkServiceNameText(std::string_view name) {
  ServiceNameFaults faults;
  faults.notUtf8 = !isValidUtf8(name);
  // The modulator reads 11 bytes: a longer name would be cut on the stick.
  faults.tooLong = name.size() > NameFieldWidth;
  faults.lineBreak = holdsLineBreak(name);
  faults.controlCharacter = holdsControlCharacter(name);
  faults.byteOrderMark = name.starts_with(ByteOrderMark);
  return faults;
}

std::string fitServiceName(std::string_view utf8Name) {
  std::size_t cut = utf8Name.size();
  if (cut > NameFieldWidth) {
    // Cutting inside a multi-byte character would leave a broken byte sequence
    // on the stick; step back to the start of that character instead.
    cut = NameFieldWidth;
    while (cut > 0 && isContinuationByte(utf8Name[cut])) --cut;
  }
  std::string field(utf8Name.substr(0, cut));
  field.resize(NameFieldWidth, ' ');
  return field;
}

ParameterContents buildParameterContents(std::string_view serviceName, std::string_view serviceId,
                                         std::string_view tsId) {
  return {fitServiceName(serviceName), std::string(serviceId), std::string(tsId)};
}

}  // namespace kestran
