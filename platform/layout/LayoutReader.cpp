/*
 * Builds a tree of nodes from a JSON layout. The file entry points fetch the text and hand it to
 * readText(), which parses it and lets a fresh Impl walk the tree by recursion: a loader from the
 * library makes each node, then come its properties, member binding, children, custom properties
 * and the loaded notice. An include re-enters the same walk with its own root and path. Most
 * faults in a layout are recorded as problems and cost only the entry concerned. The current root,
 * owner and path live in the reader itself, so one reader can run only one read at a time.
 */
#include "platform/layout/LayoutReader.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>

#include "platform/base/FrameProbe.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/layout/LayoutOwner.h"
#include "platform/scene/Director.h"
#include "platform/scene/Node.h"

namespace platform {

namespace {

const FrameProbe::Phase kLayoutLoadPhase = FrameProbe::phase("layout_load");

}  // namespace

using Json = nlohmann::json;

namespace {

// Included files nest to 16 below the outermost one, which counts as depth 0.
constexpr int kMaxIncludeDepth = 16;
// Counted across includes as well, which bounds the recursion of build(). An include costs two
// levels, one for the entry and one for the included root.
constexpr int kMaxTreeDepth = 128;
// Per read: far above any screen of the game. The depth cap alone does not
// bound a layout that includes another several times over.
constexpr int kMaxNodesPerRead = 20000;
constexpr int kMaxIncludesPerRead = 512;
// A custom property is a small value for the game's own code.
constexpr int kMaxValueDepth = 32;

struct KindName {
    PropertyKind kind;
    std::string_view name;
};
// Serves both directions, kind to name and name to kind. A new kind needs a row here, a matching
// array size and a case in applyProperty(); a size larger than the number of rows would leave an
// entry with an empty name.
constexpr std::array<KindName, 15> kKinds{{
    {PropertyKind::Check, "check"},
    {PropertyKind::Byte, "byte"},
    {PropertyKind::Integer, "integer"},
    {PropertyKind::LabelledInteger, "labelledInteger"},
    {PropertyKind::Float, "float"},
    {PropertyKind::ScaledFloat, "scaledFloat"},
    {PropertyKind::Point, "point"},
    {PropertyKind::Size, "size"},
    {PropertyKind::Color, "color"},
    {PropertyKind::FontName, "fontName"},
    {PropertyKind::Text, "text"},
    {PropertyKind::String, "string"},
    {PropertyKind::SpriteFrame, "spriteFrame"},
    {PropertyKind::Block, "block"},
    {PropertyKind::BlockControl, "blockControl"},
}};

bool isPair(const Json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number();
}

float finite(double v) {
    return std::isfinite(v) ? static_cast<float>(v) : 0.0f;
}

// False when the value nests deeper than kMaxValueDepth.
bool toValue(const Json& j, Value& out, int depth = 0) {
    // The outermost value has depth 0, so a scalar inside 32 nested lists still passes and one
    // inside 33 does not.
    if (depth > kMaxValueDepth) {
        return false;
    }
    if (j.is_boolean()) {
        out = Value(j.get<bool>());
    } else if (j.is_number_integer()) {
        // Integers must be tested before is_number(), which accepts them too. This way 3 stays an
        // integer and 3.0 becomes a double.
        out = Value(j.get<std::int64_t>());
    } else if (j.is_number()) {
        out = Value(j.get<double>());
    } else if (j.is_string()) {
        out = Value(j.get<std::string>());
    } else if (j.is_array()) {
        ValueArray a(j.size());
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!toValue(j[i], a[i], depth + 1)) {
                return false;
            }
        }
        // The result is assigned only after all elements have converted, so a list that fails
        // halfway leaves `out` as it was at this level.
        out = Value(std::move(a));
    } else if (j.is_object()) {
        ValueMap m;
        for (const auto& [k, e] : j.items()) {
            if (!toValue(e, m[k], depth + 1)) {
                return false;
            }
        }
        out = Value(std::move(m));
    } else {
        // A JSON null ends up here: it gives a default Value and counts as success.
        out = {};
    }
    return true;
}

}  // namespace

std::string_view propertyKindName(PropertyKind kind) {
    for (const auto& k : kKinds) {
        if (k.kind == kind) {
            return k.name;
        }
    }
    return "?";
}

// On false `kind` is left untouched, so the caller must not read it.
bool parsePropertyKind(std::string_view name, PropertyKind& kind) {
    for (const auto& k : kKinds) {
        if (k.name == name) {
            kind = k.kind;
            return true;
        }
    }
    return false;
}

// The state of a single read. readText() makes a new one each time, so the limits and the include
// cache start afresh, while root, owner and path stay in the reader, where reportProblem() uses
// the path.
struct LayoutReader::Impl {
    LayoutReader& reader;
    // Levels open at the moment; it falls again as build() returns, while `nodes` and `includes`
    // only grow during a read.
    int depth = 0;
    int nodes = 0;
    int includes = 0;
    // Each included file is read and parsed once per read, however often it
    // is included; a file that is not a layout is kept as discarded.
    std::map<std::string, Json> parsedIncludes = {};
    // The includes being read, outermost first, to catch a file including itself.
    std::vector<std::string> includeStack = {};

    // root_ is the root of the file being built, so inside an include "root" means the included
    // file's root and not that of the outer layout.
    Ref* targetOf(const std::string& target) const {
        if (target == "owner") {
            return reader.owner_;
        }
        return reader.root_;  // "root" and anything unnamed
    }

    // Lists whoever implements the interface, in the order they are to be asked: the named target,
    // the current root, the owner. For the target "root" that is root, then owner; for "owner" it
    // is owner, then root. Null candidates drop out because dynamic_cast returns null for them,
    // and the search keeps anyone from being asked twice.
    template <class Interface>
    std::vector<Interface*> askers(Ref* target) const {
        std::vector<Interface*> result;
        for (Ref* candidate : {target, static_cast<Ref*>(reader.root_), reader.owner_}) {
            if (auto* i = dynamic_cast<Interface*>(candidate)) {
                if (std::find(result.begin(), result.end(), i) == result.end()) {
                    result.push_back(i);
                }
            }
        }
        return result;
    }

    // Checks one entry fully before the loader sees it, then calls the handler for its kind. A bad
    // entry is reported and skipped, so the node keeps whatever it had for that property and the
    // remaining entries still apply.
    void applyProperty(NodeLoader& loader, Node* node, Node* parent, const Json& p) {
        if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
            !p.contains("kind") || !p["kind"].is_string() || !p.contains("value")) {
            reader.reportProblem("malformed property entry");
            return;
        }
        const std::string name = p["name"].get<std::string>();
        const std::string kindName = p["kind"].get<std::string>();
        const Json& v = p["value"];
        PropertyKind kind;
        if (!parsePropertyKind(kindName, kind)) {
            reader.reportProblem("property \"" + name + "\" has unknown kind \"" + kindName + "\"");
            return;
        }
        const PropertyTarget at{node, parent, name, reader};
        // Returns void, so `return bad();` both reports the value and leaves applyProperty().
        auto bad = [&] {
            reader.reportProblem("property \"" + name + "\" has a malformed " + kindName +
                                 " value");
        };
        switch (kind) {
            case PropertyKind::Check:
                if (!v.is_boolean()) {
                    return bad();
                }
                return loader.handleCheck(at, v.get<bool>());
            case PropertyKind::Byte:
                // The range is checked on the 64-bit value, before narrowing. Otherwise 256 would
                // wrap to 0 and -1 to 255.
                if (!v.is_number_integer() || v.get<std::int64_t>() < 0 ||
                    v.get<std::int64_t>() > 255) {
                    return bad();
                }
                return loader.handleByte(at, static_cast<std::uint8_t>(v.get<int>()));
            case PropertyKind::Integer:
            case PropertyKind::LabelledInteger: {
                if (!v.is_number_integer()) {
                    return bad();
                }
                const auto i = v.get<std::int64_t>();
                // Same order as for bytes: 3000000000 is refused here and does not wrap to a
                // negative int.
                if (i < INT32_MIN || i > INT32_MAX) {
                    return bad();
                }
                if (kind == PropertyKind::Integer) {
                    return loader.handleInteger(at, static_cast<int>(i));
                }
                return loader.handleLabelledInteger(at, static_cast<int>(i));
            }
            case PropertyKind::Float:
                if (!v.is_number()) {
                    return bad();
                }
                return loader.handleFloat(at, finite(v.get<double>()));
            case PropertyKind::ScaledFloat:
                if (!v.is_number()) {
                    return bad();
                }
                return loader.handleScaledFloat(at, finite(v.get<double>()));
            case PropertyKind::Point:
                if (!isPair(v)) {
                    return bad();
                }
                return loader.handlePoint(at,
                                          {finite(v[0].get<double>()), finite(v[1].get<double>())});
            case PropertyKind::Size:
                if (!isPair(v)) {
                    return bad();
                }
                return loader.handleSize(at,
                                         {finite(v[0].get<double>()), finite(v[1].get<double>())});
            case PropertyKind::Color: {
                if (!v.is_array() || v.size() != 3) {
                    return bad();
                }
                std::uint8_t c[3];
                for (int i = 0; i < 3; ++i) {
                    if (!v[i].is_number_integer() || v[i].get<int>() < 0 || v[i].get<int>() > 255) {
                        return bad();
                    }
                    c[i] = static_cast<std::uint8_t>(v[i].get<int>());
                }
                return loader.handleColor(at, {c[0], c[1], c[2]});
            }
            case PropertyKind::FontName:
                if (!v.is_string()) {
                    return bad();
                }
                // Font names go through the file layer first; the Text and String kinds below
                // reach the loader as written.
                return loader.handleFontName(
                    at, FileSystem::getInstance()->resolveFontName(v.get<std::string>()));
            case PropertyKind::Text:
                if (!v.is_string()) {
                    return bad();
                }
                return loader.handleText(at, v.get<std::string>());
            case PropertyKind::String:
                if (!v.is_string()) {
                    return bad();
                }
                return loader.handleString(at, v.get<std::string>());
            case PropertyKind::SpriteFrame: {
                if (!v.is_object()) {
                    return bad();
                }
                SpriteFrameValue frame;
                // "image" takes precedence: when it is present, "frame" and "sheet" are not looked
                // at and the sheet keeps its default.
                if (v.contains("image")) {
                    if (!v["image"].is_string()) {
                        return bad();
                    }
                    frame.frame = v["image"].get<std::string>();
                } else {
                    if (!v.contains("frame") || !v["frame"].is_string()) {
                        return bad();
                    }
                    frame.frame = v["frame"].get<std::string>();
                    if (v.contains("sheet")) {
                        if (!v["sheet"].is_string()) {
                            return bad();
                        }
                        frame.sheet = v["sheet"].get<std::string>();
                    }
                }
                return loader.handleSpriteFrame(at, frame);
            }
            case PropertyKind::Block: {
                if (!v.is_object() || !v.contains("selector") || !v["selector"].is_string()) {
                    return bad();
                }
                BlockValue block;
                block.selector = v["selector"].get<std::string>();
                block.target = v.value("target", std::string("root"));
                // An empty selector means no handler is wanted: nobody is asked and nothing is
                // reported, yet the loader still gets the block.
                if (!block.selector.empty()) {
                    Ref* target = targetOf(block.target);
                    // The first resolver to return a non-empty handler wins. Each is given the
                    // named target, which need not be the resolver itself. If all decline, the
                    // problem is reported and the loader still receives the block with an empty
                    // click handler.
                    for (auto* resolver : askers<SelectorResolver>(target)) {
                        block.click = resolver->onResolveMenuItemSelector(target, block.selector);
                        if (block.click) {
                            break;
                        }
                    }
                    if (!block.click) {
                        reader.reportProblem("selector \"" + block.selector + "\" is not resolved");
                    }
                }
                return loader.handleBlock(at, block);
            }
            case PropertyKind::BlockControl: {
                if (!v.is_object() || !v.contains("selector") || !v["selector"].is_string()) {
                    return bad();
                }
                BlockControlValue block;
                block.selector = v["selector"].get<std::string>();
                block.target = v.value("target", std::string("root"));
                // A missing or non-integer event mask becomes 0 without a report.
                block.events = v.contains("events") && v["events"].is_number_integer()
                                   ? v["events"].get<int>()
                                   : 0;
                if (!block.selector.empty()) {
                    Ref* target = targetOf(block.target);
                    // A resolver that implements only the menu selector inherits the empty default
                    // for controls, so the loop passes on to the next one.
                    for (auto* resolver : askers<SelectorResolver>(target)) {
                        block.control = resolver->onResolveControlSelector(target, block.selector);
                        if (block.control) {
                            break;
                        }
                    }
                    if (!block.control) {
                        reader.reportProblem("control selector \"" + block.selector +
                                             "\" is not resolved");
                    }
                }
                return loader.handleBlockControl(at, block);
            }
        }
    }

    // Offers the node to each assigner until one accepts the name. build() calls this for a node's
    // own member, and include() calls it for a member written on the include entry.
    void bindMember(Node* node, const Json& member) {
        if (!member.is_object() || !member.contains("name") || !member["name"].is_string()) {
            reader.reportProblem("malformed member entry");
            return;
        }
        const std::string name = member["name"].get<std::string>();
        Ref* target = targetOf(member.value("target", std::string("root")));
        for (auto* assigner : askers<MemberAssigner>(target)) {
            if (assigner->onAssignMember(target, name, node)) {
                return;
            }
        }
        reader.reportProblem("member \"" + name + "\" is not bound");
    }

    void deliverCustomProperties(Node* node, const Json& list) {
        if (!list.is_array()) {
            reader.reportProblem("customProperties must be a list");
            return;
        }
        for (const auto& p : list) {
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string() ||
                !p.contains("value")) {
                reader.reportProblem("malformed custom property");
                // One bad custom property does not stop the others in the list.
                continue;
            }
            const std::string name = p["name"].get<std::string>();
            Value value;
            if (!toValue(p["value"], value)) {
                reader.reportProblem("custom property \"" + name + "\" nests too deep");
                continue;
            }
            bool taken = false;
            // The node is asked first and the owner second. Unlike for members and selectors, the
            // layout's root is not asked unless it is the node itself.
            if (auto* receiver = dynamic_cast<CustomPropertyReceiver*>(node)) {
                taken = receiver->onAssignCustomProperty(node, name, value);
            }
            if (!taken) {
                if (auto* receiver = dynamic_cast<CustomPropertyReceiver*>(reader.owner_)) {
                    taken = receiver->onAssignCustomProperty(node, name, value);
                }
            }
            if (!taken) {
                reader.reportProblem("custom property \"" + name + "\" is not taken");
            }
        }
    }

    // Makes one node with its whole subtree and returns it unattached, or null when it has to be
    // left out. The outermost root gets a null parent. The order of steps is part of the contract
    // with loaders and bindings: properties, member, children, custom properties, loaded notice.
    RefPtr<Node> build(const Json& j, Node* parent) {
        if (!j.is_object()) {
            reader.reportProblem("a node must be an object");
            return nullptr;
        }
        if (++depth > kMaxTreeDepth) {
            // The guard below does not exist yet, so this path has to undo the increment itself.
            --depth;
            reader.reportProblem("layout nests too deep");
            return nullptr;
        }
        // Lowers the depth on every later way out, including an exception from a loader or a
        // binding.
        struct DepthGuard {
            int& d;
            ~DepthGuard() { --d; }
        } guard{depth};

        // An include entry stands in for the whole node. Of its other fields only "member" and
        // "properties" are used, by include(); a "class" or "children" beside it is not read.
        if (j.contains("include")) {
            if (!j["include"].is_string()) {
                reader.reportProblem("include must name a layout");
                return nullptr;
            }
            return include(j["include"].get<std::string>(), j, parent);
        }

        std::string className = "Node";
        if (j.contains("class")) {
            if (j["class"].is_string()) {
                className = j["class"].get<std::string>();
            } else {
                reader.reportProblem("class must be a string");
            }
        }
        if (++nodes > kMaxNodesPerRead) {
            // Reported only for the first node over the limit, number 20001. Later ones are
            // dropped silently, so the problem list is not flooded.
            if (nodes == kMaxNodesPerRead + 1) {
                reader.reportProblem("layout has too many nodes");
            }
            return nullptr;
        }
        RefPtr<NodeLoader> loader = reader.library_->getLoader(className);
        // An unknown class still yields a node, so its children and bindings are kept: first the
        // library's own "Node" loader is tried, then a plain NodeLoader.
        if (!loader) {
            reader.reportProblem("unknown class \"" + className + "\"; built as a Node");
            loader = reader.library_->getLoader("Node");
            if (!loader) {
                loader = NodeLoader::create();
            }
        }
        RefPtr<Node> node;
        // An exception while creating the node costs only this node and its subtree. One thrown
        // later, by a property handler or a binding, is not caught here and ends the whole read in
        // readText().
        try {
            node = loader->createNode(parent, reader);
        } catch (const std::exception& e) {
            reader.reportProblem("the loader of \"" + className + "\" failed: " + e.what());
            return nullptr;
        }
        if (!node) {
            reader.reportProblem("the loader of \"" + className + "\" made no node");
            return nullptr;
        }
        // Set before any property is applied, because selectors and members of the root node
        // itself may already target "root". include() clears root_ first, so the first node made
        // there becomes the root of that file.
        if (reader.root_ == nullptr) {
            reader.root_ = node;
        }
        if (j.contains("properties")) {
            if (j["properties"].is_array()) {
                for (const auto& p : j["properties"]) {
                    applyProperty(*loader, node, parent, p);
                }
            } else {
                reader.reportProblem("properties must be a list");
            }
        }
        if (j.contains("member")) {
            // Bound before the children are built, so an owner receives a parent's member ahead of
            // those of its descendants.
            bindMember(node, j["member"]);
        }
        if (j.contains("children")) {
            if (j["children"].is_array()) {
                for (const auto& c : j["children"]) {
                    // A child is added only once its own subtree is complete. A null child is
                    // skipped and its siblings still load.
                    if (RefPtr<Node> child = build(c, node)) {
                        node->addChild(child);
                    }
                }
            } else {
                reader.reportProblem("children must be a list");
            }
        }
        if (j.contains("customProperties")) {
            deliverCustomProperties(node, j["customProperties"]);
        }
        // Comes last, so the listener finds its children and custom properties in place. The node
        // is not yet added to its parent by then, and member or properties written on an include
        // entry reach the included root only afterwards.
        if (auto* listener = dynamic_cast<NodeLoadedListener*>(node.get())) {
            listener->onNodeLoaded(node, loader);
        }
        return node;
    }

    // The parsed layout at `path`, or a discarded value (reported) when it is
    // missing or not a layout.
    const Json& parsedInclude(const std::string& path) {
        // Failed includes are cached too, so a missing file named ten times is looked up and
        // reported once.
        if (auto found = parsedIncludes.find(path); found != parsedIncludes.end()) {
            return found->second;
        }
        // std::map does not move its elements on insertion, so the returned reference stays valid
        // while nested includes add more entries. include() depends on this when it reads `doc`
        // again after build().
        Json& doc = parsedIncludes[path];
        doc = Json(Json::value_t::discarded);
        // The include's name comes from the file: it must not lead out of the resources.
        FileSystem& files = *FileSystem::getInstance();
        const std::string fullPath = files.fullPathForConfinedName(path + ".json");
        // An empty path counts as not found, and no read is attempted.
        auto text = fullPath.empty() ? std::nullopt : files.readText(fullPath);
        if (!text) {
            reader.reportProblem("included layout \"" + path + "\" not found");
            return doc;
        }
        // With exceptions turned off, a syntax error gives a discarded value, which the next check
        // turns into a reported problem.
        doc = Json::parse(*text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object() || !doc.contains("root")) {
            reader.reportProblem("included layout \"" + path + "\" is not a layout");
            doc = Json(Json::value_t::discarded);
        }
        return doc;
    }

    // Builds the root of another layout file in place of the include entry, then applies the
    // entry's own member and properties on top. The limits are checked before the file is read,
    // and a refused include returns null, so the parent just lacks that child.
    RefPtr<Node> include(const std::string& path, const Json& j, Node* parent) {
        if (reader.includeDepth_ >= kMaxIncludeDepth) {
            reader.reportProblem("layout includes nest too deep at \"" + path + "\"");
            return nullptr;
        }
        // Searches the whole chain, so A including B including A is caught as well. Including one
        // file twice side by side is allowed, since its path is popped once the first is built.
        if (std::find(includeStack.begin(), includeStack.end(), path) != includeStack.end()) {
            reader.reportProblem("layout \"" + path + "\" includes itself");
            return nullptr;
        }
        if (++includes > kMaxIncludesPerRead) {
            if (includes == kMaxIncludesPerRead + 1) {
                reader.reportProblem("layout has too many includes");
            }
            return nullptr;
        }
        const Json& doc = parsedInclude(path);
        if (doc.is_discarded()) {
            return nullptr;
        }
        // The included file has its own root for member and selector targets.
        // What it changes is put back even when a loader throws inside it, so
        // the reader stays usable for the next read.
        struct Restore {
            LayoutReader& reader;
            std::vector<std::string>& stack;
            // These initializers save the outer root and path at construction, so the object must
            // be created before either is changed.
            Node* root = reader.root_;
            std::string path = reader.path_;
            ~Restore() {
                --reader.includeDepth_;
                reader.root_ = root;
                reader.path_ = path;
                stack.pop_back();
            }
        };
        RefPtr<Node> node;
        {
            includeStack.push_back(path);
            // Pairs with the push above and the increment below, both of which its destructor
            // undoes.
            Restore restore{reader, includeStack};
            ++reader.includeDepth_;
            reader.root_ = nullptr;
            // Problems found inside the include are reported under its own path.
            reader.path_ = path;
            node = build(doc["root"], parent);
        }
        // By now the outer root is back, so a "root" target here refers to the including file.
        if (node && j.contains("member")) {
            bindMember(node, j["member"]);
        }
        if (node && j.contains("properties") && j["properties"].is_array()) {
            // Properties on the include override the included root's: apply
            // them with the loader of the included root's class.
            const Json& root = doc["root"];
            // Picks the class as build() does: absent or not a string means "Node".
            const std::string cls = root.contains("class") && root["class"].is_string()
                                        ? root["class"].get<std::string>()
                                        : std::string("Node");
            RefPtr<NodeLoader> loader = reader.library_->getLoader(cls);
            if (!loader) {
                loader = reader.library_->getLoader("Node");
            }
            if (loader) {
                // Applied after the included root's own properties, so for a property set in both
                // places the handler runs twice and this value comes last.
                for (const auto& p : j["properties"]) {
                    applyProperty(*loader, node, parent, p);
                }
            }
        }
        return node;
    }
};

// Without a library the reader makes one of its own.
LayoutReader::LayoutReader(LoaderLibrary* library)
    : library_(library ? RefPtr<LoaderLibrary>(library) : LoaderLibrary::create()) {}

LayoutReader::~LayoutReader() = default;

// Prefixes the current path, or "layout" for text read without a file, as in "menu: no root node".
// Each problem is both kept in the list and logged.
void LayoutReader::reportProblem(const std::string& text) {
    const std::string where = path_.empty() ? std::string("layout") : path_;
    problems_.push_back(where + ": " + text);
    log::warning("LayoutReader: %s", problems_.back().c_str());
}

RefPtr<Node> LayoutReader::readFile(const std::string& path, Ref* owner) {
    return readFile(path, owner, Director::getInstance()->getVisibleSize());
}

RefPtr<Node> LayoutReader::readFile(const std::string& path, Ref* owner, Size rootContainerSize) {
    problems_.clear();
    // Set before readText(), which takes a non-empty path as a sign that the problem list was
    // already cleared, and uses it to catch a file including itself. It is cleared afterwards, so
    // that a later direct readText() starts with a fresh list.
    path_ = path;
    auto text = FileSystem::getInstance()->readText(path + ".json");
    if (!text) {
        reportProblem("layout file not found");
        path_.clear();
        return nullptr;
    }
    RefPtr<Node> root = readText(*text, owner, rootContainerSize);
    path_.clear();
    return root;
}

RefPtr<Node> LayoutReader::readText(const std::string& json, Ref* owner) {
    return readText(json, owner, Director::getInstance()->getVisibleSize());
}

RefPtr<Node> LayoutReader::readText(const std::string& json, Ref* owner, Size rootContainerSize) {
    // Times parsing and building, including the reading of included files, but not the reading of
    // the outermost file.
    FrameProbe::Scope timed(kLayoutLoadPhase);
    if (path_.empty()) {
        problems_.clear();
    }
    owner_ = owner;
    root_ = nullptr;
    rootContainerSize_ = rootContainerSize;
    Json doc = Json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        reportProblem("not valid JSON");
        return nullptr;
    }
    if (!doc.is_object() || !doc.contains("root")) {
        reportProblem("no root node");
        return nullptr;
    }
    // A missing format is accepted silently; a value other than 1 is reported and the read goes
    // on.
    if (doc.contains("format") &&
        (!doc["format"].is_number_integer() || doc["format"].get<int>() != 1)) {
        reportProblem("unknown format version; reading anyway");
    }
    Impl impl{*this};
    includeDepth_ = 0;
    // The outermost file goes on the stack too, so including itself is refused at the first
    // attempt.
    if (!path_.empty()) {
        impl.includeStack.push_back(path_);
    }
    RefPtr<Node> root;
    try {
        root = impl.build(doc["root"], nullptr);
    } catch (const std::exception& e) {
        // A loader or a binding threw: the half-built tree is not handed out.
        reportProblem(std::string("reading stopped: ") + e.what());
        root = nullptr;
    }
    // Targets have a meaning only while building, so the reader does not keep pointing at the
    // finished tree or its owner.
    root_ = nullptr;
    owner_ = nullptr;
    return root;
}

}  // namespace platform
