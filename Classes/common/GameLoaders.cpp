/*
 * Ties the class names used in layout files to the loaders that build those classes, then reads
 * layouts through that mapping. One function fills a loader library: first the shared loaders,
 * then the game's own classes, most of them through a small template helper. The reading function
 * creates and fills a new library on each call and hands it to a reader, so no registration
 * carries over from one read to the next.
 */
#include "common/GameLoaders.h"

#include "ZUGenericLoader.h"
#include "ZUNodeLoaders.h"
#include "audio/SoundButton.h"
#include "common/AdsBackground.h"
#include "common/AppRateDialog.h"
#include "common/BackgroundSprite.h"
#include "common/BettingNode.h"
#include "common/Circle.h"
#include "common/DownloadDialog.h"
#include "common/ExitDialog.h"
#include "common/ExpandedMenu.h"
#include "common/FineNotifyDialog.h"
#include "common/HowToPlayDialog.h"
#include "common/InfoDialog.h"
#include "common/LogoSprite.h"
#include "common/MultilingualLoaders.h"
#include "common/NameDialog.h"
#include "common/NotifyDialog.h"
#include "common/TextDialog.h"
#include "common/WaitingSprite.h"
#include "interfaces/game-scene/TableLoaders.h"
#include "interfaces/game-scene/TableMenuDialog.h"
#include "interfaces/home-scene/HomeScene.h"
#include "interfaces/home-scene/layer/BettingDialog.h"
#include "interfaces/home-scene/layer/DailyRewardDialog.h"
#include "interfaces/home-scene/layer/MoneyDialog.h"
#include "interfaces/home-scene/layer/RecordsDialog.h"
#include "interfaces/home-scene/layer/StatisticsDialog.h"
#include "interfaces/home-scene/layer/VideoDialog.h"
#include "interfaces/settings-scene/SettingsDialog.h"
#include "platform/layout/LayoutReader.h"
#include "platform/ui/WidgetLoaders.h"

namespace rokka {

namespace {

// Builds T on top of zu::UiWidgetLoader. Classes that need another base loader are registered
// directly: BackgroundSprite uses platform::SpriteLoader and also passes a mode, and BettingNode
// uses zu::NodeV3Loader.
template <class T>
void registerWidget(platform::LoaderLibrary& library, const char* name) {
    library.registerLoader(name, zu::GenericLoader<T, zu::UiWidgetLoader>::loader());
}

}  // namespace

// The string is the name a layout has to use, and this list is where it meets the C++ type.
// Renaming a class therefore leaves layouts working as long as its string stays the same, while a
// changed string needs the same change in the layouts that use it.
void registerGameLoaders(platform::LoaderLibrary& library) {
    zu::registerLoaders(library);
    registerMultilingualLoaders(library);
    registerSoundButtonLoader(library);
    // Layouts show the background covering the window.
    library.registerLoader("BackgroundSprite",
                           zu::GenericLoader<BackgroundSprite, platform::SpriteLoader>::loader(
                               static_cast<int>(BackgroundSprite::Mode::Cover)));
    registerWidget<AdsBackground>(library, "AdsBackground");
    registerWidget<Circle>(library, "Circle");
    registerWidget<LogoSprite>(library, "LogoSprite");
    registerWidget<WaitingSprite>(library, "WaitingSprite");
    registerWidget<AppRateDialog>(library, "AppRateDialog");
    registerWidget<ExitDialog>(library, "ExitDialog");
    registerWidget<FineNotifyDialog>(library, "FineNotifyDialog");
    registerWidget<HowToPlayDialog>(library, "HowToPlayDialog");
    registerWidget<InfoDialog>(library, "InfoDialog");
    registerWidget<NotifyDialog>(library, "NotifyDialog");
    registerWidget<TextDialog>(library, "TextDialog");
    registerWidget<NameDialog>(library, "NameDialog");
    registerWidget<DownloadDialog>(library, "DownloadDialog");
    registerWidget<ExpandedMenu>(library, "ExpandedMenu");
    registerTableLoaders(library);
    registerWidget<TableMenuDialog>(library, "TableMenuDialog");
    registerWidget<DailyRewardDialog>(library, "DailyRewardDialog");
    registerWidget<BettingDialog>(library, "BettingDialog");
    registerWidget<MoneyDialog>(library, "MoneyDialog");
    registerWidget<VideoDialog>(library, "VideoDialog");
    library.registerLoader("BettingNode",
                           zu::GenericLoader<BettingNode, zu::NodeV3Loader>::loader());
    registerWidget<HomeScene>(library, "HomeScene");
    registerWidget<SettingsDialog>(library, "SettingsDialog");
    registerWidget<StatisticsDialog>(library, "StatisticsDialog");
    registerWidget<RecordsDialog>(library, "RecordsDialog");
}

// The whole registration runs again for each layout, so a read costs more than parsing the file
// alone.
platform::RefPtr<platform::Node> readLayout(const std::string& path, platform::Ref* owner) {
    auto library = platform::LoaderLibrary::create();
    registerGameLoaders(*library);
    // The library is filled before the reader gets it, so the names are in place when the file is
    // read.
    platform::LayoutReader reader(library);
    return reader.readFile(path, owner);
}

}  // namespace rokka
