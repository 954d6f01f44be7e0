/*
 * Keeps each source's playing and mute state and reports changes to one shared output, if set.
 * State changes before the output is told, so an output that asks the source sees the new value.
 * The output is a plain pointer, not owned here.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"

namespace engine {

namespace {
AudioOutput* g_audioOutput = nullptr;
}  // namespace

AudioOutput* AudioOutput::Current() { return g_audioOutput; }
void AudioOutput::SetCurrent(AudioOutput* output) { g_audioOutput = output; }

AudioSource::~AudioSource() {
  if (playing_ && AudioOutput::Current()) AudioOutput::Current()->Stop(*this);
}

void AudioSource::SetMute(bool mute) {
  if (mute_ == mute) return;
  mute_ = mute;
  if (AudioOutput::Current()) AudioOutput::Current()->MuteChanged(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  if (AudioOutput::Current()) AudioOutput::Current()->Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  if (AudioOutput::Current()) AudioOutput::Current()->Stop(*this);
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& oneShot) {
  if (!oneShot) return;
  // Recorded before the output check, so the list grows in silent runs too.
  oneShotsPlayed_.push_back(oneShot->Name());
  if (AudioOutput::Current()) AudioOutput::Current()->PlayOneShot(*this, oneShot);
}

}  // namespace engine
