// Short sounds: WAVE resources (uncompressed PCM) played on the default ALSA
// output without waiting for them, and the warning beep. With no output device
// nothing is heard and nothing waits.
#pragma once

#include <cstdint>
#include <string_view>

namespace plat {

struct WaveSound {
    uint16_t channels = 0;    // 1 or 2
    uint32_t rate = 0;        // samples per second
    uint16_t bits = 0;        // 8 or 16 per sample
    std::string_view frames;  // whole frames of the data chunk, within the parsed bytes
};

// Reads a RIFF WAVE file of uncompressed PCM. False for anything else or for
// sizes that do not fit the bytes; a data chunk longer than the bytes left is
// cut to the whole frames present.
bool ParseWave(std::string_view bytes, WaveSound& sound);

// Starts playing a WAVE file's sound and returns at once; the bytes may go as
// soon as it returns. A sound still playing is stopped first. False when
// nothing plays (no output device, bad data).
bool PlayWaveAsync(std::string_view bytes);

// Plays the program's WAVE resource <root>/sounds/<id>.wav the same way.
bool PlaySoundResource(int32_t id);

// How many sounds were asked for since the program started, heard or not.
uint64_t SoundRequests();

// The warning beep of the display.
void MessageBeep();

}  // namespace plat
