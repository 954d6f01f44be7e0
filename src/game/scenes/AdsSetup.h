// The ads dispatcher's object with its adapter to the advertising service,
// set up from the "ads" settings. Every scene that may ask for an
// advertisement builds one; only the first survives, later copies remove
// themselves.
#pragma once

namespace game {

void BuildAdsManager();

}  // namespace game
