/*
 * Passes on saved balances of seat 0 through a lowest-priority data handler. The handler is owned
 * by the watcher, so listening ends with it.
 */
#include "common/ChipsWatcher.h"

#include "components/DataItems.h"
#include "platform/base/Log.h"

namespace rokka {

ChipsWatcher::ChipsWatcher(Callback callback)
    : handler_(std::make_unique<zu::DataHandler>(zu::DataHandler::LowestPriority)) {
    // The seats share one item id and differ only by key, so the id alone would let other seats'
    // chips through.
    const std::string seat0 = data::Chips::Format::createKey(0u);
    handler_->setCallback(zu::DataHandler::SaveCallback(
        [callback = std::move(callback), seat0](unsigned id, const std::string& key,
                                                const std::string& value) {
            if (id != data::Chips::id || key != seat0 || !callback) {
                return;
            }
            try {
                callback(zu::DataTraits<std::int64_t>::load(value));
            } catch (const std::exception&) {
                platform::log::warning("chips: a stored balance that is no number was ignored");
            }
        }));
}

}  // namespace rokka
