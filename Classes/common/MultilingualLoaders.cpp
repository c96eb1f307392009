#include "common/MultilingualLoaders.h"

#include "common/MultilingualLabel.h"
#include "platform/ui/WidgetLoaders.h"

namespace rokka {

namespace {

class MultilingualLabelLoader : public platform::TextLoader {
public:
    static platform::RefPtr<MultilingualLabelLoader> create() {
        return platform::RefPtr<MultilingualLabelLoader>(new MultilingualLabelLoader());
    }
    platform::RefPtr<platform::Node> createNode(platform::Node*, platform::LayoutReader&) override {
        return MultilingualLabel::create();
    }
};

}  // namespace

void registerMultilingualLoaders(platform::LoaderLibrary& library) {
    library.registerLoader("MultilingualLabel", MultilingualLabelLoader::create());
}

}  // namespace rokka
