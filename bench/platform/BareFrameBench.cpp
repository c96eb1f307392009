// The driver's own cost of the table's pixels, for comparing the renderer's
// whole frames with: a bare SDL window and OpenGL ES 2 context, no engine,
// drawing an opaque background over the window and 22 blended card-sized
// quads (a hand, the piles and the cards in flight), then waiting for the
// driver. One benchmark per window size; run with SDL_VIDEODRIVER=offscreen
// (or under an X server) and LP_NUM_THREADS as for the game's --bench.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr const char* kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
varying mediump vec2 v_texCoord;
void main() {
    gl_Position = vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying mediump vec2 v_texCoord;
void main() {
    gl_FragColor = texture2D(u_texture, v_texCoord);
}
)";

constexpr int kCards = 22;

GLuint compile(GLenum kind, const char* source) {
    const GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// A texture of w x h with every alpha at `alpha` (premultiplied).
GLuint texture(int w, int h, std::uint8_t alpha) {
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * w + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * alpha / w);
            p[1] = static_cast<std::uint8_t>(y * alpha / h);
            p[2] = alpha / 2;
            p[3] = alpha;
        }
    }
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return id;
}

// x, y, u, v of a quad's two triangles, clip space.
void addQuad(std::vector<float>& out, float x0, float y0, float x1, float y1) {
    const std::array<float, 24> quad = {x0, y0, 0, 1, x1, y0, 1, 1, x0, y1, 0, 0,
                                        x0, y1, 0, 0, x1, y0, 1, 1, x1, y1, 1, 0};
    out.insert(out.end(), quad.begin(), quad.end());
}

void BM_BareTableFrame(benchmark::State& state) {
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* window = SDL_CreateWindow("bare frame", 0, 0, width, height, SDL_WINDOW_OPENGL);
    SDL_GLContext context = window != nullptr ? SDL_GL_CreateContext(window) : nullptr;
    if (context == nullptr) {
        state.SkipWithError(SDL_GetError());
        if (window != nullptr) {
            SDL_DestroyWindow(window);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_GL_SetSwapInterval(0);
    const GLuint program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glLinkProgram(program);
    glUseProgram(program);
    const GLuint felt = texture(64, 40, 255);
    const GLuint card = texture(32, 48, 230);

    std::vector<float> background, cards;
    addQuad(background, -1, -1, 1, 1);
    // Card-sized: 40 x 58 of the 480 x 320 design points, spread over the table.
    const float w = 2 * 40.0f / 480, h = 2 * 58.0f / 320;
    for (int i = 0; i < kCards; ++i) {
        const float x = -0.9f + 1.7f * static_cast<float>(i % 11) / 11;
        const float y = i < 11 ? -0.8f : 0.2f;
        addQuad(cards, x, y, x + w, y + h);
    }
    glViewport(0, 0, width, height);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    auto draw = [](const std::vector<float>& quads) {
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), quads.data());
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), quads.data() + 2);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(quads.size() / 4));
    };
    for (auto _ : state) {
        glDisable(GL_BLEND);
        glBindTexture(GL_TEXTURE_2D, felt);
        draw(background);
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, card);
        draw(cards);
        glFinish();
        SDL_GL_SwapWindow(window);
    }
    state.SetLabel(std::to_string(width) + "x" + std::to_string(height));
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
BENCHMARK(BM_BareTableFrame)
    ->Args({960, 640})
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Args({2560, 1440})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
