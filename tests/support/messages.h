#pragma once

#include <functional>
#include <string>
#include <vector>

namespace support {

using Lines = std::vector<std::string>;

// A message callback that keeps what it is given, in UTF-8. Safe on any thread.
void Collect(wchar_t* message);

// Returns the messages collected since the last call.
Lines TakeMessages();

// While it lives, Collect also calls `action` with every message that begins with `prefix`.
class OnMessage {
 public:
  OnMessage(const std::string& prefix, const std::function<void()>& action);
  ~OnMessage();
  OnMessage(const OnMessage&) = delete;
  OnMessage& operator=(const OnMessage&) = delete;
};

// The lines that begin with `prefix`.
Lines Beginning(const Lines& lines, const std::string& prefix);

// Everything in the log folder.
std::string LogText();

}  // namespace support
