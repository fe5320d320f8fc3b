/*
 * Builds the error text, putting the byte offset in front and keeping it when one is given.
 */
#include "platform/storage/nrbf/FormatError.h"

namespace bw::nrbf {

FormatError::FormatError(const std::string& message) : std::runtime_error(message) {}

FormatError::FormatError(std::size_t offset, const std::string& message)
    : std::runtime_error("byte " + std::to_string(offset) + ": " + message), _offset(offset) {}

}  // namespace bw::nrbf
