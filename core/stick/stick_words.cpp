#include "core/stick/stick_words.h"

#include "core/text/translatable.h"
#include "platform/error_number.h"

namespace kestran {

Words::Value pathValue(const std::filesystem::path &path) { return {true, path, {}, nullptr}; }

Words::Value textValue(std::string text) { return {false, {}, std::move(text), nullptr}; }

Words::Value sentenceValue(const char *sentence) { return {false, {}, {}, sentence}; }

const char *plainErrorWords(int errorNumber) {
  switch (errorNumber) {
    case io_error::WriteProtected:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick is write-protected.");
    case io_error::DiskFull:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick is full.");
    case io_error::DeviceNotReady:
    case io_error::InvalidDrive:
    case io_error::FileNotFound:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick was removed.");
    case io_error::DeviceFailure:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "The stick does not answer: it was removed or is faulty.");
    case io_error::ReadBackDiffers:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick did not keep what was written.");
    case io_error::AccessDenied:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "The stick does not allow this file to be written.");
    default:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The file could not be written.");
  }
}

const char *plainWriteFailureWords(SystemReason reason) {
  switch (reason) {
    case SystemReason::DeviceFailed:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick failed while writing.");
    case SystemReason::WriteProtected:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "The stick became write-protected while writing.");
    case SystemReason::Full:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick is full.");
    case SystemReason::Gone:
      return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick was removed while writing.");
    case SystemReason::Denied:
      return QT_TRANSLATE_NOOP("kestran::StickWords",
                               "The stick does not allow this file to be written.");
    case SystemReason::None:
    case SystemReason::Other:
      break;
  }
  return QT_TRANSLATE_NOOP("kestran::StickWords", "The stick reported a fault while writing.");
}

}  // namespace kestran
