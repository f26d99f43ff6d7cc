#pragma once

#include <string>

#include "engine/core/engine.h"
#include "platform/console.h"
#include "platform/format.h"
#include "platform/text.h"

namespace kro {

// The local date of the open log file, as YYYYMMDD.
extern std::string gLogDate;

// Cuts the message to the longest that a host is handed and, when there is a callback and a text,
// gives it to the callback and to standard output. Returns it in UTF-8.
std::string _announce(MessageCallback callback, std::wstring message);

// Announces the message and appends it to the daily log. Safe on any thread and from the callback.
void _log_message(Engine& engine, std::wstring message);

// The formats are those of platform::FormatWide.
template <class... Arguments>
void _log(Engine& engine, const wchar_t* format, const Arguments&... arguments) {
  if (format) _log_message(engine, platform::FormatWide(format, {arguments...}));
}

// For the messages that are shown nowhere; a debugger can still stop on them.
template <class... Arguments>
void _trace(Engine&, const wchar_t*, const Arguments&...) {}

enum class Sink { Log, StandardOutput };

// For code that serves one caller who logs and another who only prints.
template <class... Arguments>
void _report(Engine& engine, Sink sink, const wchar_t* format, const Arguments&... arguments) {
  if (sink == Sink::Log) return _log(engine, format, arguments...);
  platform::Print(platform::ToUtf8(platform::FormatWide(format, {arguments...})));
}

// True when the folder was made or its name is taken.
bool _create_folder(const char* path);
bool _create_log_folder();

// -1 when there is nothing named Log, 1 when it is a folder, else 0.
int _log_folder_state();

std::string _time_text();
std::string _date_text();

}  // namespace kro
