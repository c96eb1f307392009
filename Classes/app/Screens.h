#pragma once

#include <functional>
#include <string>
#include <vector>

namespace rokka {

// The screens a run may open by name (--screen): each opener makes its scene
// the running one, or opens a dialog on the scene it opens first.
class Screens {
public:
    using Opener = std::function<bool()>;

    static void add(std::string name, Opener opener);
    static std::vector<std::string> names();
    static bool has(const std::string& name);
    // False (logged) for an unknown name or an opener that failed.
    static bool open(const std::string& name);
};

}  // namespace rokka
