#pragma once

#include <string>
#include <vector>

#include "platform/services/IUrlOpener.h"

namespace bw {

/// Opens nothing: writes down every address that passed the check.
class RecordingUrlOpener : public IUrlOpener {
 public:
  const std::vector<std::string>& Opened() const { return _opened; }
  void Clear() { _opened.clear(); }

 protected:
  bool Launch(const std::string& url) override {
    _opened.push_back(url);
    return true;
  }

 private:
  std::vector<std::string> _opened;
};

}  // namespace bw
