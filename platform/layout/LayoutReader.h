#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/base/Geometry.h"
#include "platform/base/Ref.h"
#include "platform/layout/LoaderLibrary.h"

namespace platform {

class Node;

// Builds a node tree from a layout file (the format is in docs/layout-format.md).
//
// For each node: the loader of its class creates it, its properties reach the
// loader in file order (block properties carry the handler resolved by name
// from the file's root or owner), it is bound as a member when it names one,
// its children are built and added in file order, its custom properties are
// delivered, and it hears onNodeLoaded when it is a NodeLoadedListener. A
// node of an unknown class is built as a plain Node; a property of an unknown
// kind or a malformed value is skipped; both are logged. A file that is not
// valid JSON, or has no root, yields null.
//
// A node may instead include another layout ("include": path), read with the
// same library and owner; that file's root takes the node's place.
class LayoutReader {
public:
    explicit LayoutReader(LoaderLibrary* library);
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // `path` without extension ("common/InfoDialog" reads "common/InfoDialog.json"
    // through the file layer). `rootContainerSize` stands for the parent's
    // size when the root's properties need one (default: the visible size).
    RefPtr<Node> readFile(const std::string& path, Ref* owner = nullptr);
    RefPtr<Node> readFile(const std::string& path, Ref* owner, Size rootContainerSize);
    RefPtr<Node> readText(const std::string& json, Ref* owner = nullptr);
    RefPtr<Node> readText(const std::string& json, Ref* owner, Size rootContainerSize);

    LoaderLibrary* getLibrary() const { return library_; }
    Ref* getOwner() const { return owner_; }
    // The root of the file being read (set as soon as the root is created).
    Node* getRootNode() const { return root_; }
    // The size a root node's percent properties refer to.
    Size getRootContainerSize() const { return rootContainerSize_; }
    // The layout path being read ("" for text).
    const std::string& getCurrentPath() const { return path_; }

    // Sprite sheets loaded during this read, so loaders load each only once.
    bool isSpriteSheetLoaded(const std::string& sheet) const { return sheets_.count(sheet) > 0; }
    void markSpriteSheetLoaded(const std::string& sheet) { sheets_.insert(sheet); }

    // Problems met during the last read, one line each (also logged).
    const std::vector<std::string>& getProblems() const { return problems_; }
    void reportProblem(const std::string& text);

private:
    struct Impl;
    RefPtr<LoaderLibrary> library_;
    Ref* owner_ = nullptr;
    Node* root_ = nullptr;
    Size rootContainerSize_;
    std::string path_;
    std::set<std::string> sheets_;
    std::vector<std::string> problems_;
    int includeDepth_ = 0;
};

}  // namespace platform
