#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/storage/nrbf/Document.h"

namespace bw::nrbf {

/// Bounds on what one stream may make the reader hold. The defaults fit any save the game writes
/// with a wide margin and keep a hostile file to a few tens of megabytes.
struct ReadLimits {
  std::size_t maxStreamBytes = 16u << 20;
  /// Records that carry an object id: objects, arrays, strings.
  std::size_t maxObjects = 1u << 18;
  /// Elements of all arrays together, counting nulls written as runs.
  std::size_t maxArrayElements = 1u << 20;
  std::size_t maxStringBytes = 1u << 20;
  /// Objects written inline inside others (structs within structs).
  int maxNestingDepth = 64;
  /// An object graph that reaches itself is legal in the format but makes a value infinite for any
  /// caller that walks it; refused unless asked for.
  bool allowCycles = false;
  /// Bytes after the end-of-stream record mean the file is not what it claims to be.
  bool allowTrailingBytes = false;
};

/// Reads one MS-NRBF stream into a document. References may point forwards or backwards; a class
/// record's library is recorded but never required to be a known one.
class Reader {
 public:
  /// Throws FormatError for a truncated, oversized, cyclic or malformed stream; never reads past the
  /// span or allocates beyond the limits.
  static Document Read(std::span<const std::uint8_t> bytes, const ReadLimits& limits = {});
};

}  // namespace bw::nrbf
