/*
 * Checks the WAV writer by saving into a temporary folder and reading the bytes back at fixed
 * header offsets, and checks the silence trimmer by comparing what is left. The expected sizes
 * follow from 44100 frames a second, two channels and 16-bit samples. The fixture's constructor
 * makes the folder and its destructor removes it with all it holds.
 */
#include "game/audio/AudioClipExporter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"

namespace hb::test {
namespace {

namespace fs = std::filesystem;

class AudioClipExporterTest : public ::testing::Test {
protected:
    AudioClipExporterTest() {
        dir = fs::temp_directory_path() / ("hb-wav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir);
    }
    ~AudioClipExporterTest() override { fs::remove_all(dir); }

    static std::vector<unsigned char> Read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        // Stream buffer iterators hand over each byte as it is; formatted reading would skip white
        // space. A file that cannot be opened gives an empty vector.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    static uint32_t U32(const std::vector<unsigned char>& b, size_t at) {
        // Little-endian, so bytes 74 75 0D 00 give 0x000D7574 = 882036. The top byte is widened
        // first because it would otherwise be an int, and 128 or more shifted by 24 does not fit
        // one. at + 3 must lie inside b.
        return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (uint32_t(b[at + 3]) << 24);
    }
    static uint16_t U16(const std::vector<unsigned char>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

    LogCapture log;
    fs::path dir;
};

TEST_F(AudioClipExporterTest, FiveSecondsOfStereoGiveTheDocumentedHeaderAndSizes) {
    // 5 s * 44100 frames * 2 channels = 441000 values. At 2 bytes each that is 882000, the 44
    // bytes of header make it 882044, and the RIFF size leaves out the first 8 bytes.
    std::vector<float> data(441000, 0.25f);
    EXPECT_TRUE(AudioClipExporter::Save((dir / "effect").string(), data));
    const fs::path file = dir / "effect.wav";
    ASSERT_TRUE(fs::exists(file));
    const auto b = Read(file);
    ASSERT_EQ(b.size(), 882044u);
    EXPECT_EQ(std::memcmp(b.data(), "RIFF", 4), 0);
    EXPECT_EQ(U32(b, 4), 882036u);
    EXPECT_EQ(std::memcmp(b.data() + 8, "WAVEfmt ", 8), 0);
    EXPECT_EQ(U32(b, 16), 16u);
    EXPECT_EQ(U16(b, 20), 1);
    EXPECT_EQ(U16(b, 22), 2);
    EXPECT_EQ(U32(b, 24), 44100u);
    EXPECT_EQ(U32(b, 28), 176400u);
    EXPECT_EQ(U16(b, 32), 4);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(std::memcmp(b.data() + 36, "data", 4), 0);
    EXPECT_EQ(U32(b, 40), 882000u);
    EXPECT_EQ(int16_t(U16(b, 44)), 8191);
    EXPECT_TRUE(log.Contains(LogLevel::Info, file.string()));
}

TEST_F(AudioClipExporterTest, NameGetsWavAppendedUnlessItEndsInWavInAnyCase) {
    EXPECT_TRUE(AudioClipExporter::Save((dir / "Effect.WAV").string(), {0.5f}));
    EXPECT_TRUE(fs::exists(dir / "Effect.WAV"));
    EXPECT_FALSE(fs::exists(dir / "Effect.WAV.wav"));
    EXPECT_EQ(fs::file_size(dir / "Effect.WAV"), 46u);
}

TEST_F(AudioClipExporterTest, ConversionTruncatesAndClampsInsteadOfWrapping) {
    struct Case {
        float in;
        int16_t out;
    };
    // 0.5 * 32767 = 16383.5 is cut towards zero, so -0.5 gives -16383 and not -16384. The scale is
    // the same on both sides, hence -32767 for -1, and NaN becomes 0.
    for (const Case c : {Case{0.5f, 16383}, Case{-0.5f, -16383}, Case{1, 32767}, Case{-1, -32767}, Case{0, 0},
                         Case{1.5f, 32767}, Case{-3, -32767}, Case{std::nanf(""), 0}}) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(AudioClipExporter::ToPcm16(c.in), c.out);
    }
    ASSERT_TRUE(AudioClipExporter::Save((dir / "table").string(), {0.5f, -0.5f, 1, -1, 2}));
    const auto b = Read(dir / "table.wav");
    const int16_t expected[] = {16383, -16383, 32767, -32767, 32767};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(int16_t(U16(b, 44 + 2 * i)), expected[i]) << i;
}

TEST_F(AudioClipExporterTest, FileSystemErrorsReachTheCaller) {
    // The parent folders do not exist and Save does not make them, so it throws instead of
    // returning false.
    EXPECT_ANY_THROW(AudioClipExporter::Save((dir / "missing" / "folder" / "x").string(), {0.1f}));
}

TEST_F(AudioClipExporterTest, TrimKeepsTheFirstAndLastValuesAboveTheThreshold) {
    std::vector<float> samples{0, 0.005f, -0.01f, 0.02f, 0, -0.5f, 0.01f, 0.003f};
    auto clip = AudioClipExporter::TrimSilence(samples, 0.01f, 1, 22050);
    // The test is on magnitude and is strict: -0.01 and 0.01 equal the threshold and go, while the
    // 0 between 0.02 and -0.5 stays. The caller's vector is cut in place.
    EXPECT_EQ(samples, (std::vector<float>{0.02f, 0, -0.5f}));
    EXPECT_EQ(clip->name, "TempClip");
    EXPECT_EQ(clip->Samples(), 3);
    EXPECT_EQ(clip->Channels(), 1);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_FALSE(clip->IsStreamed());
    std::vector<float> back(3);
    clip->GetData(back, 0);
    EXPECT_EQ(back, samples);
    EXPECT_TRUE(AudioClipExporter::TrimSilence(samples, 0.01f, 1, 22050, false, true)->IsStreamed());
}

TEST_F(AudioClipExporterTest, TrimOfNothingAboveTheThresholdGivesAnEmptyClip) {
    std::vector<float> quiet{0.01f, -0.002f, 0};
    auto clip = AudioClipExporter::TrimSilence(quiet, 0.01f, 2, 44100, true, false);
    EXPECT_TRUE(quiet.empty());
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), 0);
}

TEST_F(AudioClipExporterTest, InterleavedDataIsTrimmedByWholeFrames) {
    auto source = AudioClip::Create("stereo", 4, 2, 22050, true);
    // The frames are (0, 0), (0, 0.5), (0.2, 0), (0, 0). Trimming by value would leave 0.5, 0.2
    // and swap the channels, so the 0 before 0.5 is kept with its frame.
    source->SetData(std::vector<float>{0, 0, 0, 0.5f, 0.2f, 0, 0, 0}, 0);
    auto clip = AudioClipExporter::TrimSilence(*source, 0.01f);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_FALSE(clip->IsStreamed());
    ASSERT_EQ(clip->Samples(), 2);
    std::vector<float> back(4);
    clip->GetData(back, 0);
    EXPECT_EQ(back, (std::vector<float>{0, 0.5f, 0.2f, 0}));
}

}  // namespace
}  // namespace hb::test
