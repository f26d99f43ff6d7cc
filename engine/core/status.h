#pragma once

namespace kro {

// What the engine's operations return. The exports turn everything but Ok into kFailure.
enum class Status {
  Ok = 0,
  EmptyPicture = 1,
  BadInput = 2,
  CannotOpen = 4,  // A training list or a cluster model file.
  CountAgainEnlarged = 8,
  FileError = 16,  // A file that cannot be opened, read or written, or a failed load.
};

inline constexpr int kSuccess = 0;
inline constexpr int kFailure = -1;

inline bool _status_ok(Status status) { return status == Status::Ok; }

}  // namespace kro
