/*
 * Turns command-line arguments into fields of TrainingOptions and prints the usage text.
 * ParseOption drops the leading dash or slash and matches the rest against the known names. The
 * helpers give an empty optional for a malformed value, which Store turns into false without
 * touching the field.
 */
#include "nn/console/options.h"

#include <optional>

#include "platform/console.h"
#include "platform/text.h"

namespace Torv::NN::Training {
namespace {

// What follows `prefix`, when the option begins with it and goes on.
std::optional<std::string> ValueOf(std::string_view option, std::string_view prefix) {
  if (!option.starts_with(prefix) || option.size() == prefix.size()) return {};
  return std::string(option.substr(prefix.size()));
}

// The digit of an option that consists of `name`, any one separator and a digit in the range.
std::optional<int> DigitOf(std::string_view option, std::string_view name, int least, int most) {
  // The two extra characters are the separator and the digit, so "sm:2" and "sm=2" both give 2,
  // while "sm:12" is refused.
  if (!option.starts_with(name) || option.size() != name.size() + 2) return {};
  const int digit = option.back() - '0';
  // Also refuses a character that is no digit, since its distance from '0' falls outside the
  // range.
  if (digit < least || digit > most) return {};
  return digit;
}

// The cast lets one helper turn a digit into a bool or a SaveMode as well as store numbers and
// text.
template <class Value, class Field>
bool Store(const std::optional<Value>& value, Field& field) {
  if (value) field = static_cast<Field>(*value);
  return value.has_value();
}

}  // namespace

bool ParseOption(std::string_view argument, TrainingOptions& options) {
  if (!argument.starts_with('-') && !argument.starts_with('/')) return false;
  const std::string_view option = argument.substr(1);
  if (const auto text = ValueOf(option, "ec:"))
    return Store(platform::ParseSize(*text), options.epochs);
  if (const auto text = ValueOf(option, "bs:")) {
    const auto size = platform::ParseSize(*text);
    // A size of 0 becomes 1. An empty result does not equal 0, so it stays empty and the option is
    // refused.
    return Store(size == 0u ? 1 : size, options.batchSize);
  }
  if (const auto text = ValueOf(option, "lr:")) {
    return Store(platform::ParseFloat(*text), options.learningRate);
  }
  // Store returns true only for the option that matched, so the chain stops there and at most one
  // field changes.
  return Store(DigitOf(option, "showBatch", 0, 1), options.showBatch) ||
         Store(DigitOf(option, "runPreTrain", 0, 1), options.runPreTrain) ||
         Store(DigitOf(option, "validateOnly", 0, 1), options.validateOnly) ||
         Store(ValueOf(option, "fin:"), options.inputFile) ||
         Store(ValueOf(option, "fout:"), options.outputFile) ||
         Store(DigitOf(option, "sm", 1, 3), options.saveMode);
}

void PrintUsage() {
  platform::Print(
      "Failed parsing some of the parameters \n\n"
      "Available parameters are:\n"
      "  -ec:<> - epochs count; \n"
      "  -bs:<> - batch size; \n"
      "  -lr:<> - learning rate; \n"
      "  -showBatch:<0|1> - show or not intermediate batch cost; \n"
      "  -runPreTrain:<0|1> - run or not pre training test on training data; \n"
      "  -validateOnly:<0|1> - run test on validation data only or on test data as well after "
      "each epoch; \n"
      "  -fin:<file name> - file to load network's parameters from; \n"
      "  -fout:<file name> - file to save network's parameters to; \n"
      "  -sm:<> - save mode: 1 - on validation improvement (default); \n"
      "                      2 - at the end of each epoch; \n"
      "                      3 - at the end of training. \n"
      "\n");
}

}  // namespace Torv::NN::Training
