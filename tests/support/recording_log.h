// A host's log:log for the tests: every message the plugin logs, with its type, as printed.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/log/log.h>

#include <cstdarg>
#include <cstdio>
#include <string>
#include <vector>

// One entry of the log. The plugin reaches RecordingLog through feature(); both C callbacks get
// the object back from the handle, and printMessage() passes its arguments on to
// printMessageList(), which formats and stores the text.
struct LoggedMessage {
  LV2_URID type;
  std::string text;
};

class RecordingLog {
 public:
  RecordingLog() : log_{this, &printMessage, &printMessageList}, feature_{LV2_LOG__log, &log_} {}
  // log_ holds this and feature_ points to log_, so a copy would still refer to the object it came
  // from.
  RecordingLog(const RecordingLog&) = delete;
  RecordingLog& operator=(const RecordingLog&) = delete;

  const LV2_Feature* feature() const { return &feature_; }
  const std::vector<LoggedMessage>& messages() const { return messages_; }

 private:
  __attribute__((format(printf, 3, 0))) static int printMessageList(LV2_Log_Handle handle,
                                                                    LV2_URID type,
                                                                    const char* format,
                                                                    va_list arguments) {
    // Measuring the length uses up an argument list, so it works on a copy and leaves the original
    // for the real formatting.
    va_list counting;
    va_copy(counting, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, counting);
    va_end(counting);
    // A formatting error is returned to the caller and nothing is stored.
    if (length < 0) {
      return length;
    }
    // One extra byte takes the terminator, dropped afterwards: "abc" needs 4 bytes and is stored
    // as 3.
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::vsnprintf(text.data(), text.size(), format, arguments);
    text.pop_back();
    static_cast<RecordingLog*>(handle)->messages_.push_back({type, text});
    return length;
  }

  __attribute__((format(printf, 3, 4))) static int printMessage(LV2_Log_Handle handle,
                                                                LV2_URID type, const char* format,
                                                                ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = printMessageList(handle, type, format, arguments);
    va_end(arguments);
    return length;
  }

  LV2_Log_Log log_;
  LV2_Feature feature_;
  std::vector<LoggedMessage> messages_;
};
