#pragma once

#include <utility>

class QResource;

// A WAVE sound of the program's resources, found by its id under ":/wave/" in the Qt resource
// system. The handle keeps the resource; the data pointer points at the complete WAVE file image.
struct WaveResource {
    explicit WaveResource(const char* id);
    ~WaveResource();
    WaveResource(const WaveResource&) = delete;
    WaveResource& operator=(const WaveResource&) = delete;

    QResource* resource;
};

// A loaded sound: the resource handle and the WAVE data, both null when the sound failed to load.
using SoundResource = std::pair<WaveResource*, const unsigned char*>;

// Looks the WAVE resource `id` up ("IDWAV_MOVE", "IDWAV_BUTTON", "IDWAV_JINGLE") and answers its
// data, keeping the resource in `handle`. A missing resource shows the message
// "can't FindResource(HInstance, "IDWAV_MAIN WAVE", "WAVE")." (the same for every id) and answers
// null with a null handle. The caller releases the handle with ReleaseWaveResource.
const unsigned char* LoadWaveResource(const char* id, WaveResource*& handle);

// Releases what LoadWaveResource kept; null is ignored.
void ReleaseWaveResource(WaveResource* handle);

// Loads a sound into the pair form that the windows keep.
SoundResource LoadSound(const char* id);

// Keeps Qt Multimedia quiet on the terminal: a machine without a sound server or an audio output
// is simply silent. Its logging categories are switched off, and the PulseAudio back end's
// uncategorised warnings ("PulseAudioService: ...") are dropped; every other message goes on to
// the handler installed before. Called at start-up; a second call adds nothing.
void SilenceSoundBackEndReports();

// Plays the sound asynchronously; the call returns at once. One voice: a sound that still plays
// is cut off. A sound without data, or a machine without an audio device, stays silent.
void PlayWave(const SoundResource& sound);
