// Decodes the committed pictures with SDL2_image and the sounds with
// SDL2_mixer (dummy audio driver), as the game will: every texture decodes
// at its stated size, every frame holds pixels, every sound plays, and the
// levels leave room for the gains the game applies.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>

#include "content_files.h"

namespace {

using content::Plist;

// Surfaces come from SDL's allocator and must go back through SDL_FreeSurface; this lets the early
// returns of failed assertions release them too.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

// Loads a picture as 32-bit RGBA so that pixels can be read directly.
SurfacePtr loadRgba(const std::string& path) {
    // Null when either decoding or conversion fails. The conversion makes a second surface, which
    // the caller owns, and the decoded one is freed on return.
    SurfacePtr raw(IMG_Load(path.c_str()));
    if (!raw) {
        return nullptr;
    }
    // RGBA32 means the bytes lie in the order R, G, B, A on any byte order, which alphaAt relies
    // on.
    return SurfacePtr(SDL_ConvertSurfaceFormat(raw.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

uint8_t alphaAt(const SDL_Surface* s, int x, int y) {
    // Rows are pitch bytes apart, which can be more than 4 * width because of padding. In a row,
    // the alpha of x = 2 is byte 11. The bounds are not checked, so callers must keep x and y
    // inside the surface.
    const auto* row = static_cast<const uint8_t*>(s->pixels) + y * s->pitch;
    return row[x * 4 + 3];
}

TEST(SheetTextures, DecodeAtTheirSizeAndEveryFrameEdgeHoldsPixels) {
    int sheets = 0;
    for (int n = 0;; ++n) {
        std::string base = content::pictureFolder() + "/pack-" + std::to_string(n);
        Plist sheet = content::readPlist(base + ".plist");
        if (!sheet) {
            break;
        }
        ++sheets;
        auto texture = content::stringItem(sheet.get(), "texture");
        ASSERT_TRUE(texture);
        SurfacePtr image = loadRgba(content::pictureFolder() + "/" + *texture);
        ASSERT_TRUE(image) << *texture << ": " << IMG_GetError();
        // Compares the decoded size, not just the header's. A missing entry becomes 0 and fails.
        EXPECT_EQ(uint64_t(image->w), content::uintItem(sheet.get(), "width").value_or(0));
        EXPECT_EQ(uint64_t(image->h), content::uintItem(sheet.get(), "height").value_or(0));
        plist_t frames = plist_dict_get_item(sheet.get(), "frames");
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(frames, &it);
        for (;;) {
            char* key = nullptr;
            plist_t f = nullptr;
            plist_dict_next_item(frames, it, &key, &f);
            if (!key) {
                break;
            }
            std::string name = key;
            free(key);
            int x = int(content::uintItem(f, "x").value_or(0));
            int y = int(content::uintItem(f, "y").value_or(0));
            int w = int(content::uintItem(f, "w").value_or(0));
            int h = int(content::uintItem(f, "h").value_or(0));
            // Fatal, unlike the other frame checks, because the edge scan below would read outside
            // the pixel buffer.
            ASSERT_LE(x + w, image->w) << name;
            ASSERT_LE(y + h, image->h) << name;
            // Frames are trimmed: each of the four edges of the box touches
            // the picture, so a box that points at the wrong place shows.
            bool top = false, bottom = false, left = false, right = false;
            // One pixel that is not fully transparent is enough for an edge. A 4 x 3 frame at (10,
            // 20) has its top at y = 20 and its bottom at y = 22, both over x 10 to 13. An empty
            // box leaves the flags false and fails.
            for (int i = 0; i < w; ++i) {
                top = top || alphaAt(image.get(), x + i, y) > 0;
                bottom = bottom || alphaAt(image.get(), x + i, y + h - 1) > 0;
            }
            for (int j = 0; j < h; ++j) {
                left = left || alphaAt(image.get(), x, y + j) > 0;
                right = right || alphaAt(image.get(), x + w - 1, y + j) > 0;
            }
            EXPECT_TRUE(top && bottom && left && right) << name << " misses its picture";
        }
        free(it);
    }
    // Guards against the loop ending at once and the test passing without having looked at a
    // sheet.
    EXPECT_GE(sheets, 3);
}

TEST(LargePictures, BackgroundsCoverTheWindowAndTheTableHasTransparentCorners) {
    for (int n = 0; n < 3; ++n) {
        std::string name = "background-" + std::to_string(n) + ".jpg";
        SurfacePtr image = loadRgba(content::pictureFolder() + "/" + name);
        ASSERT_TRUE(image) << name << ": " << IMG_GetError();
        // 2x of the design height, and wide enough for a 19.5:9 screen.
        EXPECT_GE(image->h, 640) << name;
        // Cross-multiplied to stay in integers: at a height of 640 the width must be at least
        // 1352, since 640 * 19 / 9 is 1351.1.
        EXPECT_GE(image->w * 9, image->h * 19) << name;
    }
    SurfacePtr table = loadRgba(content::pictureFolder() + "/game-table.png");
    ASSERT_TRUE(table) << IMG_GetError();
    EXPECT_LE(table->w, 960);
    EXPECT_LE(table->h, 640);
    // A picture without an alpha channel would be opaque after conversion and fail here.
    EXPECT_EQ(alphaAt(table.get(), 0, 0), 0);
    EXPECT_EQ(alphaAt(table.get(), table->w / 2, table->h / 2), 255);
}

class Sounds : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // Without a sound card: the dummy driver mixes into nothing.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // SDL picks its audio driver during this call, so the variable has to be set before it.
        // The final 0 of setenv keeps a driver already chosen in the environment.
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_MP3);
        // Opened once for the whole suite. The signed 16-bit format in native byte order is what
        // decodeAndPlay assumes when it reads samples.
        ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024), 0) << Mix_GetError();
        Mix_AllocateChannels(32);
    }
    static void TearDownTestSuite() {
        // Playback stops before the device closes, and the libraries are then shut down in reverse
        // order of their start.
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }

    struct Decoded {
        double seconds = 0;
        double peak = 0;  // of full scale
    };

    // Decodes a whole file into the mixer's format and plays it once.
    static Decoded decodeAndPlay(const std::string& name) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV((content::soundFolder() + "/" + name).c_str());
        EXPECT_TRUE(chunk) << name << ": " << Mix_GetError();
        // Both fields stay 0 after a failed load, so the callers' lower bounds fail as well.
        if (!chunk) {
            return d;
        }
        int rate = 0, channels = 0;
        Uint16 format = 0;
        // Asks for the rate and channel count actually opened, which may differ from those
        // requested; the duration depends on them.
        Mix_QuerySpec(&rate, &format, &channels);
        const auto* samples = reinterpret_cast<const int16_t*>(chunk->abuf);
        size_t count = chunk->alen / sizeof(int16_t);
        int peak = 0;
        for (size_t i = 0; i < count; ++i) {
            // Widening to int first keeps the lowest sample, -32768, from overflowing when its
            // sign is dropped.
            peak = std::max(peak, std::abs(int(samples[i])));
        }
        d.peak = peak / 32768.0;
        // count covers all channels together: 88200 samples in stereo at 44100 Hz last 1 second.
        d.seconds = double(count) / channels / rate;
        EXPECT_NE(Mix_PlayChannel(-1, chunk, 0), -1) << name << ": " << Mix_GetError();
        // The chunk must not be in use when it is freed, so the sound is started only to see that
        // a channel accepts it, then stopped.
        Mix_HaltChannel(-1);
        Mix_FreeChunk(chunk);
        return d;
    }
};

struct EffectCase {
    const char* file;
    double maxSeconds;
    double gain;  // the largest gain the game plays it with
};

const EffectCase kEffects[] = {
    {"button_click.mp3", 0.3, 1.0},
    {"chia_bai.mp3", 0.6, 1.5},
    {"win.mp3", 2.5, 1.0},
    {"thua.mp3", 2.5, 1.0},
    {"toi_luot.mp3", 1.5, 1.5},
    {"downcards.mp3", 0.4, 1.0},
    {"downcardshard.mp3", 0.4, 1.0},
    {"downcardssoft.mp3", 0.4, 1.0},
    {"rut_bai_0.mp3", 0.6, 1.0},
    {"rut_bai_1.mp3", 0.6, 1.0},
    {"chet_may_ne_con.mp3", 3.0, 1.0},
    {"chiu_thua_di.mp3", 3.0, 1.0},
    {"ho_bao_ha_may.mp3", 3.0, 1.0},
    {"may_ha_buoi.mp3", 3.0, 1.0},
    {"lau_ba_co_luon.mp3", 3.0, 1.0},
    {"le_di.mp3", 3.0, 1.0},
    {"ngon_do_di.mp3", 3.0, 1.0},
    {"dung_lai.mp3", 3.0, 1.0},
    {"bo_qua.mp3", 3.0, 1.0},
};

TEST_F(Sounds, EveryEffectPlaysShortAndStaysBelowFullScaleAtItsGain) {
    for (const EffectCase& e : kEffects) {
        Decoded d = decodeAndPlay(e.file);
        EXPECT_GT(d.seconds, 0.02) << e.file;
        EXPECT_LT(d.seconds, e.maxSeconds) << e.file;
        EXPECT_GT(d.peak, 0.2) << e.file << " is nearly silent";
        // At a gain of 1.5 the file's own peak must stay below 0.66; at 1.0 it may come close to
        // 0.99.
        EXPECT_LT(d.peak * e.gain, 0.99) << e.file << " clips at gain " << e.gain;
    }
}

TEST_F(Sounds, MusicLoopsForAboutAMinuteBelowTheEffects) {
    Mix_Music* music = Mix_LoadMUS((content::soundFolder() + "/background.mp3").c_str());
    ASSERT_TRUE(music) << Mix_GetError();
    // -1 repeats without end, so the music has to be halted explicitly before it is freed.
    EXPECT_EQ(Mix_PlayMusic(music, -1), 0) << Mix_GetError();
    double duration = Mix_MusicDuration(music);
    // The mixer returns a negative duration when it cannot tell, which fails here too.
    EXPECT_GT(duration, 50);
    EXPECT_LT(duration, 75);
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    // The music object gives no access to its samples, so the file is decoded again as a chunk to
    // measure its peak. The comparison with the click is between the files themselves, before any
    // gain.
    Decoded d = decodeAndPlay("background.mp3");
    Decoded click = decodeAndPlay("button_click.mp3");
    EXPECT_GT(d.peak, 0.05);
    EXPECT_LT(d.peak, click.peak);
    EXPECT_LT(d.peak, 0.5);
}

}  // namespace
