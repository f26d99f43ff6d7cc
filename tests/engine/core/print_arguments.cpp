/*
 * Prints its arguments in angle brackets, program name included, so that empty ones and inner
 * spaces show.
 */
#include "engine/core/command_line.h"
#include "platform/console.h"
#include "platform/text.h"

int main() {
  for (const std::wstring& argument : kro::_command_line_args()) {
    platform::Print('<' + platform::ToUtf8(argument) + '>');
  }
}
