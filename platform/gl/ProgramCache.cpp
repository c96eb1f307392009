/*
 * Keeps one process-wide map from names to programs and holds a reference to each, so a program
 * lives at least as long as its entry.
 */
#include "platform/gl/ProgramCache.h"

#include "platform/base/Log.h"

namespace platform {

ProgramCache* ProgramCache::getInstance() {
    static ProgramCache cache;
    return &cache;
}

void ProgramCache::addProgram(const std::string& name, GlProgram* program) {
    // Null removes the name instead of being stored, which lets rebuildAll call every entry
    // without a check.
    if (program == nullptr) {
        programs_.erase(name);
        return;
    }
    programs_[name] = program;
}

GlProgram* ProgramCache::getProgram(const std::string& name) const {
    const auto found = programs_.find(name);
    return found == programs_.end() ? nullptr : found->second.get();
}

void ProgramCache::removeProgram(const std::string& name) {
    programs_.erase(name);
}

void ProgramCache::removeAll() {
    programs_.clear();
}

void ProgramCache::rebuildAll() {
    for (auto& [name, program] : programs_) {
        if (!program->rebuild()) {
            log::error("ProgramCache: %s does not rebuild", name.c_str());
        }
    }
}

}  // namespace platform
