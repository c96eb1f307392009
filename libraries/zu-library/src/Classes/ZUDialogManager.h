#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/base/Ref.h"
#include "platform/scene/Scene.h"

namespace zu::dialog {

class Dialog;
class DialogTree;

// The process-wide keeper of one dialog tree per scene. Every request acts on
// the tree of the scene running now. A tree is made on first use and erased
// on the first frame after everybody else has let its scene go.
class DialogManager {
public:
    static DialogManager* getInstance();
    // Drops every tree (tests, shutdown).
    static void destroyInstance();

    void pushDialog(Dialog* dialog);
    void pushDialog(Dialog* dialog, unsigned level);
    void popDialog(Dialog* dialog);
    void popDialog();
    // Null when no scene runs, the stack is empty or the level is out of range.
    Dialog* getDialog(unsigned level);
    Dialog* getTopDialog();
    unsigned getTopDialogLevel();

    // The running scene's tree (null when no scene runs).
    DialogTree* getCurrentTree();
    // Finds or makes the tree of `scene`.
    DialogTree* getTree(platform::Scene* scene);
    // Erases the trees whose scene only this manager still holds.
    void updateTree();
    std::size_t getTreeCount() const { return trees_.size(); }

private:
    DialogManager() = default;
    ~DialogManager();
    // Keeps the per-frame clean-up scheduled on the current Director.
    void ensureScheduled();

    struct SceneOrder {
        bool operator()(const platform::RefPtr<platform::Scene>& a,
                        const platform::RefPtr<platform::Scene>& b) const {
            return std::less<platform::Scene*>{}(a.get(), b.get());
        }
    };
    std::map<platform::RefPtr<platform::Scene>, std::unique_ptr<DialogTree>, SceneOrder> trees_;
};

}  // namespace zu::dialog
