// Whether the device can reach the network, and how. The game only asks
// before it starts a download. A desktop has no radio to ask, so the
// default provider says "local network"; the application may install a
// real provider, and the automation driver and tests force an answer with
// SetOverride, which wins over any provider until it is cleared.
#pragma once

#include <functional>
#include <optional>

namespace engine {

enum class NetworkReachability { NotReachable, ViaCarrierData, ViaLocalAreaNetwork };

class Reachability {
 public:
  using Provider = std::function<NetworkReachability()>;

  static NetworkReachability Current();
  // An empty provider restores the default.
  static void SetProvider(Provider provider);
  // nullopt goes back to asking the provider.
  static void SetOverride(std::optional<NetworkReachability> reachability);
};

}  // namespace engine
