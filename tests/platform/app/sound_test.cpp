// WAVE files: what is accepted, what is refused, and playback that never
// blocks (the test machine has no sound device).
#include "platform/app/sound.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
void Put32(std::string& s, uint32_t v)
{
    Put16(s, static_cast<uint16_t>(v & 0xFFFF));
    Put16(s, static_cast<uint16_t>(v >> 16));
}

struct Format {
    uint16_t tag = 1, channels = 1;
    uint32_t rate = 22050;
    uint16_t blockAlign = 2, bits = 16;
};

// A WAVE file; dataSize is what the header claims, data what follows it.
std::string Wave(const Format& f, uint32_t dataSize, const std::string& data, bool dataFirst = false)
{
    std::string fmt = "fmt ";
    Put32(fmt, 16);
    Put16(fmt, f.tag);
    Put16(fmt, f.channels);
    Put32(fmt, f.rate);
    Put32(fmt, f.rate * f.blockAlign);
    Put16(fmt, f.blockAlign);
    Put16(fmt, f.bits);
    std::string chunk = "data";
    Put32(chunk, dataSize);
    chunk += data;
    std::string body = "WAVE" + (dataFirst ? chunk + fmt : fmt + chunk);
    std::string out = "RIFF";
    Put32(out, static_cast<uint32_t>(body.size()));
    return out + body;
}

TEST(ParseWave, ReadsPcmAndCutsTheDataToWholeFramesPresent)
{
    plat::WaveSound sound;
    ASSERT_TRUE(plat::ParseWave(Wave({}, 8, std::string(8, 'x')), sound));
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.rate, 22050u);
    EXPECT_EQ(sound.bits, 16);
    EXPECT_EQ(sound.frames.size(), 8u);
    // A data chunk that claims more than the file holds: the whole frames present.
    ASSERT_TRUE(plat::ParseWave(Wave({}, 4000, std::string(7, 'x')), sound));
    EXPECT_EQ(sound.frames.size(), 6u);
    // Stereo 8-bit: frames of two bytes.
    ASSERT_TRUE(plat::ParseWave(Wave({1, 2, 11025, 2, 8}, 5, std::string(5, 'x')), sound));
    EXPECT_EQ(sound.frames.size(), 4u);
}

TEST(ParseWave, RefusesWhatIsNotUncompressedPcm)
{
    const Format floatFormat{3, 1, 22050, 4, 32};
    const Format badAlign{1, 1, 22050, 4, 16};
    const Format noChannels{1, 0, 22050, 0, 16};
    const Format bits24{1, 1, 22050, 3, 24};
    const std::string cases[] = {
        "",
        "RIFF",
        "RIFX\x10\0\0\0WAVEfmt ",
        Wave(floatFormat, 4, "abcd"),
        Wave(badAlign, 4, "abcd"),
        Wave(noChannels, 4, "abcd"),
        Wave(bits24, 3, "abc"),
        Wave({}, 4, "abcd", true),          // data before its format
        Wave({}, 4, "abcd").substr(0, 30),  // cut inside the format chunk
    };
    plat::WaveSound sound;
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_FALSE(plat::ParseWave(cases[i], sound)) << "case " << i;
}

TEST(PlayWaveAsync, CountsEveryRequestHeardOrNot)
{
    const uint64_t before = plat::SoundRequests();
    plat::PlayWaveAsync(Wave({}, 4410, std::string(4410, '\0')));
    EXPECT_FALSE(plat::PlayWaveAsync("not a wave"));
    EXPECT_FALSE(plat::PlaySoundResource(999999));  // no such resource
    EXPECT_EQ(plat::SoundRequests(), before + 3);
}

}  // namespace
