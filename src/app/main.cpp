#include "platform/core/Log.h"

int main() {
  bw::Log::Info("Ballworks");
  return 0;
}
