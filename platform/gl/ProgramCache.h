#pragma once

#include <map>
#include <string>

#include "platform/gl/GlProgram.h"

namespace platform {

// Programs shared by name. The renderer registers its own under the names
// below; game code adds its programs once and looks them up by name.
class ProgramCache {
public:
    static constexpr const char* kTextured = "platform_textured";
    static constexpr const char* kAlphaTest = "platform_alpha_test";
    // Vertex colours only, for untextured draws (no texture fetch per pixel).
    static constexpr const char* kSolidColor = "platform_solid_color";
    // The texture's own pixels, for draws whose vertex colours are all opaque
    // white (no colour varying, no multiply per pixel).
    static constexpr const char* kTexturePixels = "platform_texture_pixels";

    static ProgramCache* getInstance();

    // Replaces any program of that name.
    void addProgram(const std::string& name, GlProgram* program);
    // Null when absent.
    GlProgram* getProgram(const std::string& name) const;
    bool hasProgram(const std::string& name) const { return getProgram(name) != nullptr; }
    void removeProgram(const std::string& name);
    void removeAll();
    // Rebuilds every program (the renderer calls this when the context was
    // recreated); programs that fail stay registered and are logged.
    void rebuildAll();

private:
    std::map<std::string, RefPtr<GlProgram>> programs_;
};

}  // namespace platform
