/*
 * Backs the bus templates in the header with type-keyed channel lookup, the declaration check, and
 * their errors and warning.
 */
#include "platform/di/SignalBus.h"

#include "platform/core/Log.h"
#include "platform/di/Context.h"
#include "platform/di/DiError.h"
#include "platform/di/TypeName.h"

namespace bw::di {

SignalBus& SignalBus::Install(Context& context) {
  // `Make` only gives the context ownership; without the bind after it, no `Inject` parameter
  // would resolve to the bus.
  SignalBus& bus = context.Make<SignalBus>();
  context.BindInstance(bus);
  return bus;
}

detail::SignalChannelBase* SignalBus::Find(std::type_index type) const {
  auto it = _channels.find(type);
  return it == _channels.end() ? nullptr : it->second.get();
}

std::type_index SignalBus::Checked(std::type_index type) const {
  if (!Find(type)) {
    throw DiError("SignalBus: signal " + TypeName(type) +
                  " was never declared; an installer must declare it before it is fired or subscribed to");
  }
  // Handed back so callers can nest the check inside `_channels.at(...)`, which then cannot throw
  // a bare `std::out_of_range`.
  return type;
}

std::string SignalBus::SignalName(std::type_index type) { return TypeName(type); }

void SignalBus::ThrowDeclaredTwice(std::type_index type) {
  throw DiError("SignalBus: signal " + TypeName(type) + " is declared twice");
}

void SignalBus::WarnUnheard(const detail::SignalChannelBase& channel) {
  Log::Warning("SignalBus: " + channel.SignalName() + " fired with no subscriber");
}

}  // namespace bw::di
