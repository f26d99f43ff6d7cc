/*
 * Gathers the messages passed to a callback and lets a test act on chosen ones as they arrive.
 * Collect converts each to UTF-8, appends it under gMutex and then calls the observer;
 * TakeMessages empties the list under the same lock.
 */
#include "tests/support/messages.h"

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <utility>

#include "platform/text.h"
#include "tests/support/scratch.h"

namespace support {
namespace {

std::mutex gMutex;
Lines gMessages;
std::function<void(const std::string&)> gObserver;

}  // namespace

void Collect(wchar_t* message) {
  const std::string text = platform::ToUtf8(message);
  {
    const std::lock_guard lock(gMutex);
    gMessages.push_back(text);
  }
  // Runs after the lock is released, so an action may itself call TakeMessages without deadlock.
  if (gObserver) gObserver(text);
}

Lines TakeMessages() {
  const std::lock_guard lock(gMutex);
  return std::exchange(gMessages, {});
}

OnMessage::OnMessage(const std::string& prefix, const std::function<void()>& action) {
  // Captures copies of both arguments. There is one slot, so a second OnMessage replaces the
  // first.
  gObserver = [=](const std::string& text) {
    if (text.starts_with(prefix)) action();
  };
}

OnMessage::~OnMessage() { gObserver = nullptr; }

Lines Beginning(const Lines& lines, const std::string& prefix) {
  Lines found;
  std::copy_if(lines.begin(), lines.end(), std::back_inserter(found),
               [&](const std::string& line) { return line.starts_with(prefix); });
  return found;
}

std::string LogText() {
  std::string text;
  std::error_code noFolder;
  for (const auto& entry : std::filesystem::directory_iterator("Log", noFolder)) {
    text += ReadBytes(entry.path());
  }
  return text;
}

}  // namespace support
