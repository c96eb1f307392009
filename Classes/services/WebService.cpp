/*
 * Asks the configuration server for its answer and fetches campaign pictures, announcing both
 * through custom events. verify builds an address from the device's and build's data, sends it,
 * and onVerify passes the body to Config before telling listeners. A picture goes from downloadImg
 * to onDownloadImg, which leaves decoding and writing to a background task. A scheduled poll
 * collects finished tasks and sends the events, so a picture is announced only once its file is
 * written.
 */
#include "services/WebService.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>

#include "BuildSettings.h"
#include "ZUClock.h"
#include "platform/base/Log.h"
#include "platform/events/EventDispatcher.h"
#include "platform/files/FileSystem.h"
#include "platform/image/Image.h"
#include "platform/scene/Director.h"
#include "platform/scene/Scheduler.h"
#include "platform/system/Locale.h"
#include "platform/system/OpenUrl.h"
#include "services/AppEvent.h"
#include "services/Config.h"
#include "services/PlatformAgent.h"

namespace rokka {

namespace {

// Together with "this" it identifies the poll; checking, scheduling and unscheduling must all use
// the same key.
constexpr const char* kWritesKey = "web_service_picture_writes";

// Travels with the HTTP request as user data, so the answer's handler knows which campaign and
// file it belongs to.
struct DownloadRequest {
    int id = 0;
    std::string filePath;
    bool isEvent = false;
};

// A fixed ASCII set, independent of the locale; bytes of multi-byte UTF-8 characters never match.
bool isWhitespace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string withoutWhitespace(std::string text) {
    std::erase_if(text, isWhitespace);
    return text;
}

// Letters, digits and - . _ ~ stay, every other byte becomes % and two hex digits: "&" is 0x26 and
// gives "%26". UTF-8 text is encoded byte by byte, so one accented letter gives two such groups.
std::string percentEncoded(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Unsigned, so that a byte above 0x7F indexes kHex correctly and is a valid argument for
        // isalnum.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '.' || c == '_' || c == '~') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += kHex[byte >> 4];
            encoded += kHex[byte & 0xF];
        }
    }
    return encoded;
}

// tick / divisor + length + addend, for the piece's two fields.
std::string checkPiece(const WebService::VerifyQuery& query, int piece, const std::string& first,
                       const std::string& second) {
    // Each piece owns three numbers in a row: piece 1 reads entries 3, 4 and 5. The first is a
    // divisor and must not be 0.
    const std::uint64_t* numbers = &build::kConfigCheck[piece * 3];
    const std::uint64_t base = query.tick / numbers[0];
    // The sums are joined as text, not added. With made-up numbers: tick 1007 and divisor 10 give
    // base 100; lengths 3 and 2 with addends 5 and 7 give "108" and "109", so "108109".
    return std::to_string(base + first.size() + numbers[1]) +
           std::to_string(base + second.size() + numbers[2]);
}

// PNG or JPEG by their first bytes: a server's error page answered with 200
// must not be kept as a picture (the campaign would count as ready for good).
bool looksLikePicture(const std::vector<std::uint8_t>& body) {
    static constexpr std::array<std::uint8_t, 8> kPng{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    static constexpr std::array<std::uint8_t, 3> kJpeg{0xFF, 0xD8, 0xFF};
    const auto startsWith = [&body](const auto& magic) {
        // The size test comes first, because equal would read past the end of a shorter body.
        return body.size() >= magic.size() && std::equal(magic.begin(), magic.end(), body.begin());
    };
    return startsWith(kPng) || startsWith(kJpeg);
}

// userData is only lent for the event; the picture events pass the address of an int holding the
// campaign id.
void dispatch(const char* event, void* userData = nullptr) {
    platform::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event, userData);
}

}  // namespace

WebService::WebService() : server_(build::kConfigHost) {}

WebService* WebService::gI() {
    static WebService service;
    return &service;
}

void WebService::setServer(std::string server) {
    server_ = std::move(server);
}

void WebService::verify() {
    getVerify([this](const platform::HttpResponse& response) { onVerify(response); });
}

// With no server set the handler is never called, so a caller must not wait for it. The query is
// collected anew for each request, which gives each its own tick.
void WebService::getVerify(ResponseHandler handler) {
    if (server_.empty()) {
        platform::log::info("configuration: no server set, no request sent");
        return;
    }
    callApi(verifyAddress(server_, collectVerifyQuery()), std::move(handler));
}

void WebService::callApi(const std::string& url, ResponseHandler handler,
                         platform::HttpRequest::Method type) {
    const Config& config = Config::getInstance();
    platform::HttpRequest request;
    request.method = type;
    request.url = url;
    // The device's name and id go in this header line, cleaned of control characters by
    // infoHeader.
    request.headers = {infoHeader(config.getDeviceName(), config.getUDID()),
                       "Content-Type: application/json; charset=utf-8"};
    request.tag = "config";
    request.maxBodyBytes = kMaxAnswerBytes;
    request.callback = std::move(handler);
    platform::HttpClient::getInstance()->send(std::move(request));
}

void WebService::downloadImg(const std::string& url, int id, const std::string& filePath,
                             bool isEvent) {
    // The caller's path must equal the one AppEvent derives from the link; this keeps a download
    // from writing to any other file.
    if (filePath != AppEvent::localImagePath(url)) {
        platform::log::error("configuration: picture file %s is not the one of its link; refused",
                             platform::log::printable(filePath).c_str());
        return;
    }
    if (!platform::isWebLink(url)) {
        platform::log::warning("configuration: picture link %s is no web link; not fetched",
                               platform::log::printable(url).c_str());
        return;
    }
    platform::HttpRequest request;
    request.url = url;
    request.tag = "download_img";
    request.maxBodyBytes = kMaxImageBytes;
    request.userData = DownloadRequest{id, filePath, isEvent};
    request.callback = [this](const platform::HttpResponse& response) {
        // The pointer form of any_cast gives null for another type instead of throwing.
        const auto* download = std::any_cast<DownloadRequest>(&response.userData);
        if (download) {
            onDownloadImg(response, download->id, download->filePath, download->isEvent);
        }
    };
    platform::HttpClient::getInstance()->send(std::move(request));
}

void WebService::onVerify(const platform::HttpResponse& response) {
    if (!response.succeeded) {
        platform::log::warning("configuration: request failed: %s",
                               platform::log::printable(response.error).c_str());
    }
    if (response.body.empty()) {
        return;
    }
    // Config takes the answer before the event goes out, so listeners already read the new values.
    // An empty body ends earlier and neither counts nor sends an event.
    Config::getInstance().onUpdate(response.bodyText());
    ++answerCount_;
    dispatch(kConfigDoneEvent);
}

// Any status but 200 drops the picture. The task below gets its own copy of the body, as the
// response is only borrowed here. Its future is kept in pendingWrites_, because destroying the
// future of an async task waits for the task and would block this thread. The explicit async
// policy matters too: a deferred task would never report ready to the poll.
void WebService::onDownloadImg(const platform::HttpResponse& response, int id,
                               const std::string& filePath, bool isEvent) {
    if (!response.succeeded || response.statusCode != 200) {
        platform::log::warning("configuration: picture of campaign %d not fetched (%ld %s)", id,
                               response.statusCode,
                               platform::log::printable(response.error).c_str());
        return;
    }
    if (!looksLikePicture(response.body)) {
        platform::log::warning("configuration: picture of campaign %d is no PNG or JPEG", id);
        return;
    }
    // Decoded before it is kept: a picture that does not decode would make
    // its campaign ready for show with nothing to show.
    pendingWrites_.push_back(
        {std::async(std::launch::async,
                    [id, filePath, body = response.body] {
                        // Runs on the background thread, so it uses only the captured copies and
                        // no member of the service.
                        if (!platform::Image::decode(body, "campaign picture")) {
                            platform::log::warning(
                                "configuration: picture of campaign %d does "
                                "not decode; not kept",
                                id);
                            // Counts as a failed write, so no event is sent for this campaign.
                            return false;
                        }
                        return platform::FileSystem::getInstance()->writeBytes(filePath, body);
                    }),
         id, isEvent});
    auto& scheduler = platform::Director::getInstance()->getScheduler();
    // One poll serves all pending writes; a second picture arriving meanwhile just joins the list.
    if (!scheduler.isScheduled(kWritesKey, this)) {
        scheduler.schedule([this](float) { announceWrittenPictures(); }, this, 0, false,
                           kWritesKey);
    }
}

void WebService::announceWrittenPictures() {
    // Moved out first: a listener may start another download.
    std::vector<PendingWrite> finished;
    std::erase_if(pendingWrites_, [&finished](PendingWrite& write) {
        // A zero wait only asks for the state, so the poll never holds up a frame for a slow
        // write.
        if (write.written.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        finished.push_back(std::move(write));
        return true;
    });
    // Ends the poll when nothing is pending; the next picture schedules it again.
    if (pendingWrites_.empty()) {
        platform::Director::getInstance()->getScheduler().unschedule(kWritesKey, this);
    }
    for (PendingWrite& write : finished) {
        // A failed write was logged by the file layer; the campaign stays not
        // ready and is fetched again after the next answer.
        if (!write.written.get()) {
            continue;
        }
        // A local copy, so a listener must read the id during the event and not keep the pointer.
        int campaign = write.id;
        dispatch(write.isEvent ? kEventImageDoneEvent : kPromoteImageDoneEvent, &campaign);
    }
}

// Gathers the raw values; verifyAddress strips and encodes them later. The store field is not set
// here and keeps the value VerifyQuery starts with.
WebService::VerifyQuery WebService::collectVerifyQuery() {
    const Config& config = Config::getInstance();
    VerifyQuery query;
    query.partner = config.getPartner();
    query.bundleId = config.getBundleId();
    query.versionCode = config.getVersionCode();
    query.versionName = PlatformAgent::getInstance().getVersionName();
    query.buildCode = config.getBuildCode();
    query.deviceId = config.getUDID();
    // The query names no device: the header line carries it.
    query.deviceName.clear();
    query.language = platform::currentLanguageCode();
    // A clock before zero is raised to 0 first, since a negative value cast to unsigned would
    // become a huge tick.
    query.tick = static_cast<std::uint64_t>(std::max<std::int64_t>(0, zu::nowMicroseconds()));
    return query;
}

// The three pieces use only the lengths of their two fields and the tick, so swapping one text for
// another of equal length leaves them unchanged.
std::string WebService::createCer1(const VerifyQuery& query) {
    return checkPiece(query, 0, query.partner, query.bundleId);
}

std::string WebService::createCer2(const VerifyQuery& query) {
    return checkPiece(query, 1, query.store, query.versionCode);
}

std::string WebService::createCer3(const VerifyQuery& query) {
    return checkPiece(query, 2, query.versionName, query.buildCode);
}

// Takes the query by value because the fields are stripped in place.
std::string WebService::verifyAddress(const std::string& server, VerifyQuery query) {
    for (std::string* field :
         {&query.partner, &query.bundleId, &query.store, &query.versionCode, &query.versionName,
          &query.buildCode, &query.deviceId, &query.deviceName, &query.language}) {
        *field = withoutWhitespace(std::move(*field));
    }
    // Computed after the stripping and before the encoding: "1.0 beta" is sent as "1.0beta" and
    // counts 7, however many bytes its encoded form takes.
    const std::string cer = createCer1(query) + createCer2(query) + createCer3(query);
    const std::pair<const char*, const std::string*> fields[] = {{"partner", &query.partner},
                                                                 {"bundleid", &query.bundleId},
                                                                 {"store", &query.store},
                                                                 {"vcode", &query.versionCode},
                                                                 {"cer", &cer},
                                                                 {"bversion", &query.versionName},
                                                                 {"bcode", &query.buildCode},
                                                                 {"did", &query.deviceId},
                                                                 {"dname", &query.deviceName},
                                                                 {"lang", &query.language}};
    // A bare host gets https, while a server given with a scheme keeps it. Trailing slashes are
    // then cut, so "host//" and "host" lead to the same address.
    std::string base = server.find("://") == std::string::npos ? "https://" + server : server;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    std::string address = base + kVerifyPath + "?";
    for (const auto& [key, value] : fields) {
        address += std::string(key) + "=" + percentEncoded(*value) + "&";
    }
    // The same tick that went into the check pieces; taking a new one here would make the two
    // disagree. It goes last, so no "&" is left at the end.
    address += "tick=" + std::to_string(query.tick);
    // The encoded fields hold no whitespace any more; this catches what the server setting may
    // contain.
    return withoutWhitespace(std::move(address));
}

std::string WebService::infoHeader(const std::string& deviceName, const std::string& deviceId) {
    std::string line = "INFO: " + deviceName + "|" + deviceId;
    // A line break inside a device name would start a new header line, so "My\r\nPhone" becomes
    // "MyPhone".
    std::erase_if(line, [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; });
    return line;
}

}  // namespace rokka
