#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/network/HttpClient.h"

namespace rokka {

// The configuration server's client: the verify request, whose answer goes
// to Config, and the campaigns' picture downloads, on the platform's HTTP
// client (answers on the main thread). Completion is announced as custom
// events of the Director's dispatcher. Main thread only.
//
// Nothing is sent while no server is set (the build setting
// ROKKA_CONFIG_HOST is empty by default).
class WebService {
public:
    using ResponseHandler = std::function<void(const platform::HttpResponse&)>;

    // After an answer has been applied to Config (no user data).
    static constexpr const char* kConfigDoneEvent = "ws_config_done";
    // After a campaign's picture has been written; the user data is the
    // campaign's id, an int.
    static constexpr const char* kEventImageDoneEvent = "download_event_image_done";
    static constexpr const char* kPromoteImageDoneEvent = "download_promote_image_done";

    static constexpr const char* kVerifyPath = "/dmob/verify";
    // A configuration answer is a few kilobytes; a picture a few hundred.
    static constexpr std::size_t kMaxAnswerBytes = std::size_t{256} << 10;
    static constexpr std::size_t kMaxImageBytes = std::size_t{4} << 20;

    // The fields of the verify request, in the order the query names them.
    struct VerifyQuery {
        std::string partner;
        std::string bundleId;
        std::string store = "android";
        std::string versionCode;
        std::string versionName;
        std::string buildCode;
        std::string deviceId;
        std::string deviceName;
        std::string language;
        // Microseconds since the epoch.
        std::uint64_t tick = 0;
    };

    static WebService* gI();

    // The server: "host[:port]" (https) or "http[s]://host[:port]"; "" for
    // none. Starts as the build setting.
    void setServer(std::string server);
    const std::string& getServer() const { return server_; }

    // Sends the verify request; its answer goes to onVerify.
    void verify();
    // Builds and sends the verify request with the given handler; nothing
    // when no server is set.
    void getVerify(ResponseHandler handler);
    // One request with the device's header line and the JSON content type;
    // its body is capped at kMaxAnswerBytes.
    void callApi(const std::string& url, ResponseHandler handler,
                 platform::HttpRequest::Method type = platform::HttpRequest::Method::Get);
    // Fetches a campaign's picture into `filePath`, which must be the
    // picture's own file (AppEvent::localImagePath of the link): a path the
    // link does not name is refused (logged), so nothing is ever written
    // outside the writable folder. The answer goes to onDownloadImg.
    void downloadImg(const std::string& url, int id, const std::string& filePath, bool isEvent);

    // A non-empty answer is applied to Config, then kConfigDoneEvent goes out.
    void onVerify(const platform::HttpResponse& response);
    // How many answers onVerify has announced, so a listener can tell a new
    // answer from one it has handled.
    unsigned getAnswerCount() const { return answerCount_; }
    // A 200 answer holding a PNG or JPEG picture that decodes is written to
    // the file off the main thread (no frame waits for the disk or the
    // decoding); the campaign's event goes out on the first frame after the
    // file is whole. Anything else is dropped (logged), so a campaign whose
    // picture does not decode never becomes ready for show.
    void onDownloadImg(const platform::HttpResponse& response, int id, const std::string& filePath,
                       bool isEvent);

    // The query's fields from the build, the platform and the clock.
    static VerifyQuery collectVerifyQuery();
    // The three pieces of the check value the server recomputes: per piece,
    // the tick over the piece's divisor plus a field's length plus an addend,
    // for two fields each (partner and bundle id; store and version code;
    // version name and build code), as decimal numbers one after the other.
    static std::string createCer1(const VerifyQuery& query);
    static std::string createCer2(const VerifyQuery& query);
    static std::string createCer3(const VerifyQuery& query);
    // The whole request address. Whitespace is taken out of every field
    // before the check value is computed (the server sees the fields without
    // it), and every value is percent-encoded, so no value can add a key.
    static std::string verifyAddress(const std::string& server, VerifyQuery query);
    // "INFO: <device name>|<device id>", control characters left out.
    static std::string infoHeader(const std::string& deviceName, const std::string& deviceId);

private:
    struct PendingWrite {
        std::future<bool> written;
        int id = 0;
        bool isEvent = false;
    };

    WebService();
    // Announces the writes that have finished; runs every frame while any
    // is pending.
    void announceWrittenPictures();

    std::string server_;
    unsigned answerCount_ = 0;
    std::vector<PendingWrite> pendingWrites_;
};

}  // namespace rokka
