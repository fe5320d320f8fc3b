#pragma once

#include <cstdint>
#include <vector>

#include "platform/storage/nrbf/Document.h"

namespace bw::nrbf {

/// Writes a document as the runtime's binary formatter would: the header, each library before the
/// first class that needs it, the root, then every referenced object in the order first met;
/// value-type objects inline; a class's layout written once and reused by id; runs of nulls in
/// arrays folded; a string met twice written once.
class Writer {
 public:
  /// Throws std::invalid_argument when a value does not fit its declared type or a value-type
  /// object contains itself: a mistake of the code that built the document, never of a file.
  static std::vector<std::uint8_t> Write(const Document& document);
  static std::vector<std::uint8_t> Write(const Value& root);
};

}  // namespace bw::nrbf
