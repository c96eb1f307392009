#include "ZUDialogManager.h"

#include "ZUDialog.h"
#include "ZUDialogTree.h"
#include "platform/base/Log.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"

namespace zu::dialog {

namespace {

constexpr const char* kUpdateKey = "___update";
DialogManager* instance = nullptr;

}  // namespace

DialogManager* DialogManager::getInstance() {
    if (instance == nullptr) {
        instance = new DialogManager();
    }
    instance->ensureScheduled();
    return instance;
}

void DialogManager::destroyInstance() {
    delete instance;
    instance = nullptr;
}

DialogManager::~DialogManager() {
    if (platform::Director::hasInstance()) {
        platform::Director::getInstance()->getScheduler().unschedule(kUpdateKey, this);
    }
    // Trees before their scenes: the stacks hold the dialogs inside them.
    for (auto& [scene, tree] : trees_) {
        tree.reset();
    }
    trees_.clear();
}

void DialogManager::ensureScheduled() {
    // The Director is made and destroyed more than once in tests; follow it.
    if (!platform::Director::hasInstance()) {
        return;
    }
    auto& scheduler = platform::Director::getInstance()->getScheduler();
    if (scheduler.isScheduled(kUpdateKey, this)) {
        return;
    }
    scheduler.schedule([this](float) { updateTree(); }, this, 0.0f, false, kUpdateKey);
}

DialogTree* DialogManager::getCurrentTree() {
    if (!platform::Director::hasInstance()) {
        return nullptr;
    }
    platform::Scene* scene = platform::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    return getTree(scene);
}

DialogTree* DialogManager::getTree(platform::Scene* scene) {
    if (scene == nullptr) {
        return nullptr;
    }
    ensureScheduled();
    auto it = trees_.find(platform::RefPtr<platform::Scene>(scene));
    if (it == trees_.end()) {
        it = trees_
                 .emplace(platform::RefPtr<platform::Scene>(scene),
                          std::make_unique<DialogTree>(scene))
                 .first;
    }
    return it->second.get();
}

void DialogManager::updateTree() {
    for (auto it = trees_.begin(); it != trees_.end();) {
        // A count of 1 is the map key's own reference. The tree is destroyed before the key is
        // erased, so the dialogs it holds are let go while the scene still exists.
        if (it->first->getReferenceCount() == 1) {
            it->second.reset();
            it = trees_.erase(it);
        } else {
            ++it;
        }
    }
}

void DialogManager::pushDialog(Dialog* dialog) {
    pushDialog(dialog, Dialog::TopLevel);
}

void DialogManager::pushDialog(Dialog* dialog, unsigned level) {
    if (DialogTree* tree = getCurrentTree()) {
        tree->pushDialog(dialog, level);
    } else {
        platform::log::error("DialogManager: no running scene to show a dialog on");
    }
}

void DialogManager::popDialog(Dialog* dialog) {
    // A dialog closes in the tree of the scene it is in, which is not the
    // running one while a scene change fades.
    DialogTree* tree = nullptr;
    platform::Node* root = dialog;
    while (root != nullptr && root->getParent() != nullptr) {
        root = root->getParent();
    }
    if (auto* scene = dynamic_cast<platform::Scene*>(root);
        scene != nullptr && trees_.count(platform::RefPtr<platform::Scene>(scene)) > 0) {
        tree = getTree(scene);
    } else {
        tree = getCurrentTree();
    }
    if (tree != nullptr) {
        tree->popDialog(dialog);
    }
}

void DialogManager::popDialog() {
    if (DialogTree* tree = getCurrentTree()) {
        tree->popDialog();
    }
}

Dialog* DialogManager::getDialog(unsigned level) {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getDialog(level) : nullptr;
}

Dialog* DialogManager::getTopDialog() {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getTopDialog() : nullptr;
}

unsigned DialogManager::getTopDialogLevel() {
    DialogTree* tree = getCurrentTree();
    return tree ? tree->getLevel() : 0;
}

}  // namespace zu::dialog
