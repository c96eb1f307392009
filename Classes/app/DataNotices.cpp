/*
 * Turns the state of the saved data into notices for the player. A callback on the scheduler polls
 * Preferences: first for the one report on how the data was read, then for the outcome of the
 * latest write. Each change of state goes through tell(), which logs it and, unless only logging
 * is wanted, puts it in a queue. The queue is emptied one notice at a time, when the running scene
 * allows a dialog and no earlier notice is still open on it. The flags for failing and already
 * noticed states keep a lasting fault from being told again on each frame.
 */
#include "app/DataNotices.h"

#include <cstdlib>
#include <filesystem>

#include "common/LanguageSwitcher.h"
#include "common/Money.h"
#include "common/TextDialog.h"
#include "components/Preferences.h"
#include "interfaces/game-scene/GameScene.h"
#include "interfaces/home-scene/HomeScene.h"
#include "platform/base/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Scheduler.h"

namespace rokka {

namespace {

constexpr const char* kWatchKey = "data_notices";

// A path as the player reads it: the home folder written as "~".
std::string readable(const std::string& path) {
    const char* home = std::getenv("HOME");
    const std::string prefix = home != nullptr ? std::string(home) + "/" : std::string();
    if (prefix.size() > 1 && path.compare(0, prefix.size(), prefix) == 0) {
        return "~/" + path.substr(prefix.size());
    }
    return path;
}

std::string fileName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

// Looks at the direct children of the scene only; a screen nested deeper is not found. Classes
// derived from Screen match too.
template <class Screen>
bool shows(platform::Scene* scene) {
    for (platform::Node* child : scene->getChildren()) {
        if (dynamic_cast<Screen*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

std::string dataFolder() {
    std::string folder = platform::FileSystem::getInstance()->getWritablePath();
    // The size test keeps a folder that is just "/" from becoming empty.
    if (folder.size() > 1 && folder.back() == '/') {
        folder.pop_back();
    }
    return readable(folder);
}

}  // namespace

DataNotices& DataNotices::get() {
    // Lives until the program exits, which matters because the scheduled callback holds a pointer
    // to it.
    static DataNotices notices;
    return notices;
}

void DataNotices::watch(bool logOnly) {
    logOnly_ = logOnly;
    platform::Director::getInstance()->getScheduler().schedule([this](float) { update(); }, this, 0,
                                                               false, kWatchKey);
}

void DataNotices::dealNotSaved() {
    // Told once until noticeWrites() sees a save succeed after a failure, which arms it again.
    if (!dealNoticed_) {
        dealNoticed_ = true;
        tell("data_notice_deal_not_saved");
    }
}

void DataNotices::update() {
    // Both polls come before the queue is looked at, so a notice raised in this frame can be shown
    // in the same one.
    noticeReading();
    noticeWrites();
    if (!waiting_.empty() && canShowNow()) {
        showNext();
    }
}

void DataNotices::noticeReading() {
    const Preferences* preferences = Preferences::getInstance();
    // Waits until Preferences is initialized, then runs its body a single time.
    if (readingNoticed_ || !preferences->isInitialized()) {
        return;
    }
    readingNoticed_ = true;
    const Preferences::ReadReport& read = preferences->getReadReport();
    if (read.heldInPlace) {
        tell("data_notice_stuck", {readable(read.damagedPath)});
        // Starts in the failing state with the player already told, so a failed write that follows
        // adds no second notice, while the first successful one brings the notice that saving
        // works again.
        failing_ = true;
        failureNoticed_ = true;
    } else if (read.damaged && !read.recoveredFrom.empty()) {
        tell("data_notice_recovered", {readable(read.keptAs), fileName(read.recoveredFrom)});
    } else if (read.damaged) {
        tell("data_notice_restarted", {readable(read.keptAs)});
    } else if (!read.recoveredFrom.empty()) {
        tell("data_notice_missing", {fileName(read.recoveredFrom)});
    }
    // Independent of the branches above, so one reading can raise two notices.
    if (read.chipsReset) {
        const std::string chips = formatMoney(kStartingChips, false);
        if (read.chipsKeptAs.empty()) {
            tell("data_notice_chips_reset", {chips});
        } else {
            tell("data_notice_chips_kept", {chips, readable(read.chipsKeptAs)});
        }
    }
}

void DataNotices::noticeWrites() {
    const Preferences* preferences = Preferences::getInstance();
    const std::uint64_t last = preferences->getWriteCount();
    // A write is judged once and only after it has ended. Only the newest counts; if several were
    // made since the last poll, the earlier ones are not looked at.
    if (last == checkedWrite_ || !preferences->hasWritten(last)) {
        return;
    }
    checkedWrite_ = last;
    const bool saved = preferences->hasSaved(last);
    // Only a change of state speaks: failed, failed, saved gives one failure notice and then one
    // notice of recovery.
    if (!saved && !failing_) {
        failing_ = true;
        failureNoticed_ = true;
        tell("data_notice_write_failed", {dataFolder()});
    } else if (saved && failing_) {
        failing_ = false;
        if (failureNoticed_) {
            tell("data_notice_saved_again", {dataFolder()});
        }
        failureNoticed_ = false;
        dealNoticed_ = false;
    }
}

void DataNotices::tell(const std::string& key, std::vector<std::string> arguments) {
    LanguageSwitcher* texts = LanguageSwitcher::getInstance();
    platform::log::warning("DataNotices: %s: %s", key.c_str(),
                           texts->getText(texts->getCurrentLanguage(), key, arguments).c_str());
    if (!logOnly_) {
        // The key and arguments are queued instead of the finished text, so showNext() can word it
        // in the language of that time.
        waiting_.push_back({key, std::move(arguments)});
    }
}

bool DataNotices::canShowNow() const {
    platform::Director* director = platform::Director::getInstance();
    platform::Scene* scene = director->getRunningScene();
    if (scene == nullptr || director->isInTransition() ||
        (shown_ != nullptr && shownOn_ == scene)) {
        return false;
    }
    if (shows<HomeScene>(scene)) {
        return true;
    }
    return shows<GameScene>(scene) && Preferences::getInstance()->isBetweenDeals();
}

void DataNotices::showNext() {
    const Notice notice = std::move(waiting_.front());
    // Taken off the queue before the dialog is opened, so a dialog that cannot be opened drops the
    // notice instead of failing again on every frame.
    waiting_.pop_front();
    auto dialog = TextDialog::openNode();
    if (!dialog) {
        platform::log::error("DataNotices: no notice dialog to show %s", notice.key.c_str());
        return;
    }
    // Shown in the language of the moment, which may have changed since.
    LanguageSwitcher* texts = LanguageSwitcher::getInstance();
    dialog->setText(texts->getText(texts->getCurrentLanguage(), notice.key, notice.arguments));
    dialog->setName("data-notice");
    dialog->addDialogDidHideCallback([this](zu::dialog::Dialog* closed) {
        // The comparison keeps an older dialog that closes late from clearing the record of a
        // newer one.
        if (closed == shown_) {
            shown_ = nullptr;
        }
    });
    platform::log::info("DataNotices: shown %s", notice.key.c_str());
    // Converted to the base type first, because the callback compares a pointer of that type and a
    // void pointer keeps the bare address.
    shown_ = static_cast<zu::dialog::Dialog*>(dialog.get());
    shownOn_ = platform::Director::getInstance()->getRunningScene();
    dialog->show(zu::dialog::Dialog::TopLevel);
}

}  // namespace rokka
