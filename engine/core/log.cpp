#include "engine/core/log.h"

#include <mutex>

#include "platform/clock.h"
#include "platform/files.h"

namespace kro {
namespace {

constexpr size_t kLongestMessage = 2047;
constexpr const char* kLogFolder = "Log";

// Guards gLogDate and the log file. It is never held while the host's callback runs.
std::mutex gLogMutex;

// A failure costs this entry only: the next message tries again.
void open_todays_file(Engine& engine) {
  const std::string date = _date_text();
  if (engine.LogFile && date == gLogDate) return;
  if (_log_folder_state() != 1) _create_log_folder();
  const std::string path = platform::Format("Log\\dll_%s.log", date.c_str());
  if (engine.LogFile) std::fclose(std::exchange(engine.LogFile, nullptr));
  engine.LogFile = platform::OpenFile(path, "a+").release();
  if (engine.LogFile) gLogDate = date;
}

}  // namespace

std::string gLogDate;

std::string _announce(MessageCallback callback, std::wstring message) {
  if (message.size() > kLongestMessage) message.resize(kLongestMessage);
  std::string text = platform::ToUtf8(message);  // First, for the callback may write to its buffer.
  if (callback && !text.empty()) {
    callback(message.data());
    platform::Print(text);
  }
  return text;
}

void _log_message(Engine& engine, std::wstring message) {
  std::string text = _announce(engine.MessageCallback, std::move(message));
  if (text.find('\n') == std::string::npos) text += '\n';

  const std::lock_guard lock(gLogMutex);
  open_todays_file(engine);
  if (!engine.LogFile) return;
  platform::WriteText(engine.LogFile, platform::Format("[%s]", _time_text().c_str()) + text);
  std::fflush(engine.LogFile);
}

bool _create_folder(const char* path) { return platform::CreateFolder(path); }

bool _create_log_folder() { return _create_folder(kLogFolder); }

int _log_folder_state() {
  if (!platform::PathExists(kLogFolder)) return -1;
  return platform::IsDirectory(kLogFolder) ? 1 : 0;
}

std::string _time_text() { return platform::LocalTimeText("%H:%M:%S", platform::CurrentTime()); }

std::string _date_text() { return platform::LocalTimeText("%Y%m%d", platform::CurrentTime()); }

}  // namespace kro
