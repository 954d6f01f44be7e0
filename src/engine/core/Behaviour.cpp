/*
 * Hands a behaviour's enabled changes and sequences to the running engine under the behaviour's
 * id, so that switching its object off or destroying it also stops the sequences it started.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Object.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // With no engine running only the flag changes and no hook is called.
  if (Engine::HasCurrent()) Engine::Current().OnBehaviourEnabledChanged(this);
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && Owner() && Owner()->ActiveInHierarchy(); }

SequenceHandle Behaviour::StartSequence(Sequence sequence, SequenceSite where) {
  return StartSequence(std::move(sequence), where.Name());
}

SequenceHandle Behaviour::StartSequence(Sequence sequence, std::string name) {
  // A first step that switched its own object off ends here, as a later step would.
  if (!Owner() || !Owner()->ActiveInHierarchy()) {
    sequence.Reset();
    return {};
  }
  return Engine::Current().Sequences().StartHeld(Id(), std::move(sequence), std::move(name));
}

void Behaviour::Keep(Connection connection) { connections_.push_back(std::move(connection)); }

void Behaviour::Keep(SequenceHandle sequence) {
  if (!sequence.Running()) return;
  // Finished handles are swept only when another is kept, so letting them go costs nothing per
  // frame.
  std::erase_if(sequences_, [](const SequenceHandle& held) { return !held.Running(); });
  sequences_.push_back(std::move(sequence));
}

void Behaviour::StopAllSequences() { Engine::Current().Sequences().StopOwnedBy(Id()); }

}  // namespace engine
