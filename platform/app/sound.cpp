// WAVE parsing and non-blocking playback through ALSA.
#include "platform/app/sound.h"

#include <alsa/asoundlib.h>
#include <gtk/gtk.h>

#include <cstring>
#include <optional>
#include <string>

#include "platform/app/resources.h"

namespace plat {

namespace {

// Little-endian, as RIFF stores numbers; the caller makes sure the bytes read are inside b.
uint32_t Le32(std::string_view b, size_t at)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(b[at])) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 2])) << 16) |
           (static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24);
}

uint16_t Le16(std::string_view b, size_t at)
{
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | (static_cast<uint8_t>(b[at + 1]) << 8));
}

// Counts every call of PlayWaveAsync, and every PlaySoundResource whose resource is missing, so
// each request counts once whether heard or not.
uint64_t gRequests = 0;

// The sound playing now, closed when it has had time to end.
struct Playing {
    // The open ALSA handle, null when nothing plays; timer is the GLib source id that closes it, 0
    // when none.
    snd_pcm_t* pcm = nullptr;
    guint timer = 0;
} gPlaying;

void StopPlaying()
{
    // The timer goes first so OnSoundEnded cannot run later on a handle already closed.
    if (gPlaying.timer) g_source_remove(gPlaying.timer);
    if (gPlaying.pcm) snd_pcm_close(gPlaying.pcm);
    gPlaying = Playing{};
}

gboolean OnSoundEnded(gpointer)
{
    // This source is being dispatched and ends by returning G_SOURCE_REMOVE, so its id is cleared
    // to keep StopPlaying from removing it.
    gPlaying.timer = 0;
    StopPlaying();
    return G_SOURCE_REMOVE;
}

// Installed as ALSA's error handler, so a missing device prints nothing on the error stream.
void QuietAlsa(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

bool ParseWave(std::string_view bytes, WaveSound& sound)
{
    sound = WaveSound{};
    // The 12-byte header is "RIFF", a size that is not read, and "WAVE".
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return false;
    bool haveFormat = false;
    size_t at = 12;
    // Each chunk starts with an 8-byte head: a four-character id and a little-endian size. at
    // never passes the end (checked below), so the subtraction does not wrap.
    while (bytes.size() - at >= 8) {
        const std::string_view id = bytes.substr(at, 4);
        // Held in 64 bits so size plus its padding byte cannot overflow, even at 0xFFFFFFFF.
        const uint64_t size = Le32(bytes, at + 4);
        at += 8;
        const size_t left = bytes.size() - at;
        if (id == "fmt ") {
            // Only the first 16 bytes of fmt are read; a larger fmt chunk is accepted if it fits.
            if (size < 16 || size > left) return false;
            const uint16_t format = Le16(bytes, at);
            sound.channels = Le16(bytes, at + 2);
            sound.rate = Le32(bytes, at + 4);
            const uint16_t blockAlign = Le16(bytes, at + 12);
            sound.bits = Le16(bytes, at + 14);
            // Only PCM (format 1), mono or stereo, 8 or 16 bits and 1000 to 192000 Hz pass, with a
            // matching block alignment: stereo 16-bit needs 4.
            if (format != 1 || sound.channels < 1 || sound.channels > 2 ||
                (sound.bits != 8 && sound.bits != 16) || sound.rate < 1000 || sound.rate > 192000 ||
                blockAlign != sound.channels * sound.bits / 8)
                return false;
            haveFormat = true;
        } else if (id == "data") {
            // Without fmt the data cannot be cut into frames, so a data chunk before it fails the
            // parse.
            if (!haveFormat) return false;
            const size_t frame = sound.channels * sound.bits / 8u;
            // A data chunk claiming more than remains is cut to what remains, then to whole
            // frames: 1001 bytes of stereo 16-bit data (4-byte frames) keep 1000.
            const size_t length = static_cast<size_t>(std::min<uint64_t>(size, left));
            sound.frames = bytes.substr(at, length - length % frame);
            return true;
        }
        if (size > left) return false;
        // Chunks are padded to an even size: a 7-byte chunk takes 8 bytes.
        at += static_cast<size_t>(size + (size & 1));
        if (at > bytes.size()) return false;
    }
    return false;
}

bool PlayWaveAsync(std::string_view bytes)
{
    ++gRequests;
    WaveSound sound;
    // Bad or empty data is refused before StopPlaying, so the sound already playing goes on.
    if (!ParseWave(bytes, sound) || sound.frames.empty()) return false;
    StopPlaying();
    snd_lib_error_set_handler(QuietAlsa);
    snd_pcm_t* pcm = nullptr;
    // Opened non-blocking, so a busy or missing device fails at once instead of waiting.
    if (snd_pcm_open(&pcm, "default", SND_PCM_STREAM_PLAYBACK, SND_PCM_NONBLOCK) < 0) return false;
    // 8-bit WAVE samples are unsigned, and 16-bit ones are signed little-endian.
    const snd_pcm_format_t format = sound.bits == 16 ? SND_PCM_FORMAT_S16_LE : SND_PCM_FORMAT_U8;
    // A buffer of half a second holds a short sound whole, so one write that
    // does not block queues all of it.
    if (snd_pcm_set_params(pcm, format, SND_PCM_ACCESS_RW_INTERLEAVED, sound.channels, sound.rate, 1,
                           500000) < 0) {
        snd_pcm_close(pcm);
        return false;
    }
    const size_t frameBytes = sound.channels * sound.bits / 8u;
    const snd_pcm_uframes_t frames = sound.frames.size() / frameBytes;
    // written may be fewer frames than offered when the buffer cannot take them all; only the
    // written frames play.
    const snd_pcm_sframes_t written = snd_pcm_writei(pcm, sound.frames.data(), frames);
    if (written <= 0) {
        snd_pcm_close(pcm);
        return false;
    }
    // Playback starts on its own only once the buffer is full.
    if (snd_pcm_state(pcm) == SND_PCM_STATE_PREPARED) snd_pcm_start(pcm);
    // The handle stays open until the timer closes it, so the call returns while the sound plays.
    gPlaying.pcm = pcm;
    // The timer waits for the written frames plus 600 ms: 22050 frames at 44100 Hz give 500 ms, so
    // the timer is set for 1100 ms.
    const guint durationMs = static_cast<guint>(static_cast<uint64_t>(written) * 1000 / sound.rate);
    gPlaying.timer = g_timeout_add(durationMs + 600, OnSoundEnded, nullptr);
    return true;
}

bool PlaySoundResource(int32_t id)
{
    const std::optional<std::string> bytes =
        LoadResource(ResourceRoot() + "/sounds/" + std::to_string(id) + ".wav");
    // A missing resource is counted here, because PlayWaveAsync, which counts the other requests,
    // is not reached.
    if (!bytes) {
        ++gRequests;
        return false;
    }
    return PlayWaveAsync(*bytes);
}

uint64_t SoundRequests()
{
    return gRequests;
}

void MessageBeep()
{
    // Without a display, nothing is heard.
    if (GdkDisplay* display = gdk_display_get_default()) gdk_display_beep(display);
}

}  // namespace plat
