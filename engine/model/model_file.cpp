/*
 * Writes and reads the current and the older layout, which share one header but differ in the
 * dialect of the layer list. Each call handles the header first and leaves the stream where the
 * list begins, for the layer list functions to go on. In the current layout MicroMode moves the
 * list from just behind the header to 1 MiB, so it must be settled before either call.
 */
#include "engine/model/model_file.h"

#include <array>

#include "engine/core/log.h"
#include "engine/core/strings.h"
#include "engine/model/fields.h"
#include "engine/model/layer_list.h"
#include "nn/learned_params.h"
#include "platform/clock.h"

namespace kro {
namespace {

using platform::ReadValue;
using platform::WriteValue;
using Torv::NN::kFileMagic;

// A parameter block begins with the same magic; the version tells the two apart.
constexpr uint8_t kVersion = 0;
// Magic, version, time, type name and three values of 4 bytes: 4 + 1 + 8 + 1024 + 12 = 1049. A
// macro file has its first layer here, and micro padding starts here.
constexpr long kHeaderSize = 1049;

Status write_header(const Engine& engine, FILE* file, int32_t plateWidth) {
  if (!WriteValue(file, kFileMagic) || !WriteValue(file, kVersion) ||
      !WriteValue(file, platform::CurrentTime())) {
    return Status::BadInput;
  }
  const bool written = _write_text_field(file, engine.DataType) && WriteValue(file, plateWidth) &&
                       WriteValue(file, engine.Iterations) && WriteValue(file, engine.MaxErrorRate);
  return written ? Status::Ok : Status::FileError;
}

// Leaves `field` alone when the file ends inside it.
template <class T>
bool read_field(FILE* file, T& field) {
  // Read into a local first, since a read that fails may already have stored some of the bytes.
  T value{};
  if (!ReadValue(file, value)) return false;
  field = value;
  return true;
}

Status read_header(Engine& engine, FILE* file, Dialect dialect) {
  const auto log = [&](const wchar_t* format, const auto& value) {
    if (dialect == Dialect::Current) _log(engine, format, value);
  };
  std::array<char, 4> magic{};
  if (!ReadValue(file, magic) || magic != kFileMagic) return Status::FileError;

  uint8_t version = 0;
  if (!ReadValue(file, version)) return Status::BadInput;
  log(L"Read Net Version: 0x%04x\n", version);

  int64_t created = 0;
  if (!ReadValue(file, created)) return Status::FileError;
  log(L"Read Net Created Time: %s\n", _widen(_to_string(created)));

  const std::optional<std::string> typeName = _read_text_field(file);
  if (!typeName) return Status::FileError;
  log(L"Read Type Name: %s\n", _widen(*typeName));
  engine.DataType = *typeName;

  if (!read_field(file, engine.PlateWidth)) return Status::FileError;
  // Has to follow the read, as it takes the width that has just come from the file.
  engine.SetPitch(engine.PlateWidth);
  log(L"Read Plate Width: %d\n", engine.PlateWidth);

  const bool complete =
      read_field(file, engine.Iterations) && read_field(file, engine.MaxErrorRate);
  return complete ? Status::Ok : Status::FileError;
}

}  // namespace

Status _write_model_file(Engine& engine, FILE* file) {
  const Status status = write_header(engine, file, engine.ModelPlateWidth());
  if (status != Status::Ok) return status;
  // The padding is 1048576 - 1049 = 1047527 zero bytes.
  if (engine.MicroMode && !_pad_to_layer_list(file, kHeaderSize)) return Status::FileError;
  return _write_layer_list(engine, file, engine.SampleLength(), engine.ExtraHiddenLayer);
}

Status _read_model_file(Engine& engine, FILE* file) {
  const Status status = read_header(engine, file, Dialect::Current);
  if (status != Status::Ok) return status;
  if (engine.MicroMode && std::fseek(file, kPaddedListOffset, SEEK_SET) != 0) {
    return Status::FileError;
  }
  return _read_layer_list(engine, file, Dialect::Current);
}

// Size alone does not decide, because learned parameters can take a macro file past 1 MiB too. In
// a micro file the padding reads as the triple 0, 0, 0, which no network can begin with. The
// stream is left moved, so a caller must seek before reading on.
bool _is_micro_model_file(FILE* file) {
  LayerTriple first{};
  return platform::FileSize(file) > kPaddedListOffset &&
         !(std::fseek(file, kHeaderSize, SEEK_SET) == 0 && ReadValue(file, first) &&
           _is_first_layer(first));
}

Status _write_model_file_old(Engine& engine, FILE* file) {
  const Status status = write_header(engine, file, engine.PlateWidth);
  if (status != Status::Ok) return status;
  // With a network present, _write_layer_list would write that one's list and make no default.
  // This comes after the header, so a failed header leaves the network alone.
  engine.Network.reset();
  engine.NetworkLearned = false;
  return _write_layer_list(engine, file, engine.PlateWidth, false);
}

Status _read_model_file_old(Engine& engine, FILE* file) {
  const Status status = read_header(engine, file, Dialect::Older);
  return status == Status::Ok ? _read_layer_list(engine, file, Dialect::Older) : status;
}

}  // namespace kro
