/*
 * Runs each request as a libcurl easy handle inside one multi handle. start() configures and adds
 * it, poll() drives all of them, turns ended ones into results and then serves the waiters, and
 * take() or cancel() drops the entry. Failures are stored as results with an error text, so
 * callers see them through finished() and take() like any other ending.
 */
#include "services/curl_http.h"

#include "services/http_failure.h"
#include "services/http_wait_list.h"

#include <algorithm>
#include <cstdio>
#include <curl/curl.h>
#include <limits>
#include <map>

namespace gs {
namespace {

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
using EasyHandle = std::unique_ptr<CURL, EasyCleanup>;
using MultiHandle = std::unique_ptr<CURLM, MultiCleanup>;

// The static local makes repeated calls free; the constructor calls this before it creates its
// first handle.
void initialiseCurlOnce() {
    // libcurl's process-wide set-up; it stays for the rest of the run.
    [[maybe_unused]] static const CURLcode done = curl_global_init(CURL_GLOBAL_DEFAULT);
}

// Whole seconds print without a fraction: 30000 ms gives "30 s", 1500 ms gives "1.5 s".
std::string seconds(std::chrono::milliseconds duration) {
    const auto ms = duration.count();
    if (ms % 1000 == 0) return std::to_string(ms / 1000) + " s";
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", static_cast<double>(ms) / 1000.0);
    return text;
}

} // namespace

struct CurlHttp::Impl {
    // libcurl keeps pointers to this object (error buffer, private pointer, write target), so it
    // must not move while its handle lives. That is why the map holds it through a unique_ptr.
    struct Transfer {
        HttpRequestId id;
        std::string url;
        EasyHandle easy;    // null once finished
        bool added = false; // part of the multi handle
        bool done = false;
        bool overCap = false;
        std::size_t cap = 0;
        char errors[CURL_ERROR_SIZE] = {};
        HttpResult result;
    };

    HttpOptions options;
    MultiHandle multi;
    std::map<std::uint64_t, std::unique_ptr<Transfer>> transfers;
    HttpWaitList waiters;
    // Ids count up and are not reused, so an id already taken or cancelled finds nothing instead
    // of a newer request.
    std::uint64_t nextId = 1;

    static std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto& transfer = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The body never exceeds the cap, so the subtraction cannot wrap, and no sum can overflow.
        // With a cap of 10 and 8 bytes stored, a chunk of 3 is refused because 3 > 2, and none of
        // it is kept.
        if (bytes > transfer.cap - transfer.result.body.size()) {
            // A short count makes libcurl abort the transfer.
            transfer.overCap = true;
            return 0;
        }
        transfer.result.body.append(data, bytes);
        return bytes;
    }

    // Sets every option of a request; false when libcurl refused one.
    bool configure(Transfer& t) {
        // The error buffer is set first, so that a later refusal can leave its text there for
        // start() to report. One refused option makes the result false, though the remaining ones
        // are still set.
        CURL* e = t.easy.get();
        const HttpOptions& o = options;
        bool ok = curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errors) == CURLE_OK;
        auto set = [&](CURLcode code) { ok = ok && code == CURLE_OK; };
        set(curl_easy_setopt(e, CURLOPT_URL, t.url.c_str()));
        set(curl_easy_setopt(e, CURLOPT_PRIVATE, &t));
        set(curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L));
        set(curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"));
        set(curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L));
        set(curl_easy_setopt(e, CURLOPT_MAXREDIRS, o.maxRedirects));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L));
        set(curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L));
        set(curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "")); // every decoder libcurl has
        set(curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                             static_cast<long>(o.connectTimeout.count())));
        set(curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(o.totalTimeout.count())));
        set(curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, o.lowSpeedLimitBytesPerSec));
        set(curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(o.lowSpeedTime.count())));
        // A declared length over the cap fails before the body arrives; the write callback
        // counts what really arrives, after decompression.
        const auto declaredCap =
            std::min<std::size_t>(t.cap, std::numeric_limits<curl_off_t>::max());
        set(curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(declaredCap)));
        set(curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::onBody));
        set(curl_easy_setopt(e, CURLOPT_WRITEDATA, &t));
        return ok;
    }

    // libcurl reports every kind of timeout with the same code, so the limit that was hit is
    // worked out from the times measured. Must run before the handle is released.
    std::string timeoutReason(CURL* easy) const {
        curl_off_t total = 0;
        curl_off_t connected = 0;
        curl_easy_getinfo(easy, CURLINFO_TOTAL_TIME_T, &total);
        curl_easy_getinfo(easy, CURLINFO_CONNECT_TIME_T, &connected);
        const auto elapsed = std::chrono::microseconds(total);
        // libcurl only gives up at or after a limit; a little slack covers its rounding.
        const auto slack = std::chrono::milliseconds(50);
        // The total limit is tested first, as it can run out in any phase. With a limit of 30 s,
        // an end at 29.96 s still counts as the total timeout, since 29.96 + 0.05 is over 30.
        if (elapsed + slack >= options.totalTimeout)
            return "no complete answer within " + seconds(options.totalTimeout);
        // The connect time stays 0 until a connection is made.
        if (connected == 0) return "no connection within " + seconds(options.connectTimeout);
        const long limit = options.lowSpeedLimitBytesPerSec;
        return "stalled: under " + std::to_string(limit) + (limit == 1 ? " byte/s" : " bytes/s") +
               " for " + seconds(options.lowSpeedTime);
    }

    // Turns the ended transfer into its result and releases its libcurl handle.
    void finish(Transfer& t, CURLcode code) {
        // Everything asked of the easy handle must be read before release() frees it.
        HttpResult& r = t.result;
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &r.status);
        // Tested before the general error branch: an abort from onBody reaches us as a plain write
        // error, and only overCap tells the real cause.
        if (t.overCap || code == CURLE_FILESIZE_EXCEEDED) {
            r.error = httpFailure(t.url, "the answer is larger than the limit of " +
                                             std::to_string(t.cap) + " bytes");
        } else if (code == CURLE_OPERATION_TIMEDOUT) {
            r.error = httpFailure(t.url, timeoutReason(t.easy.get()));
        } else if (code != CURLE_OK) {
            // The buffer holds the more specific text but can be empty; then the generic text for
            // the code is used.
            r.error = httpFailure(t.url, t.errors[0] ? t.errors : curl_easy_strerror(code));
        } else if (r.status >= 400) {
            r.error = httpStatusFailure(t.url, r.status);
        }
        // Only an error status keeps its body; a broken transfer's bytes are not the answer.
        if (code != CURLE_OK) r.body.clear();
        release(t);
        t.done = true;
    }

    // The handle has to leave the multi handle before it is cleaned up. A second call, or one for
    // a handle never added, does nothing harmful, so every path that ends a transfer can use it.
    void release(Transfer& t) {
        if (t.added) curl_multi_remove_handle(multi.get(), t.easy.get());
        t.added = false;
        t.easy.reset();
    }

    Transfer* find(HttpRequestId id) const {
        auto it = transfers.find(id.value);
        return it == transfers.end() ? nullptr : it->second.get();
    }
};

CurlHttp::CurlHttp(HttpOptions options) : impl_(std::make_unique<Impl>()) {
    initialiseCurlOnce();
    impl_->options = options;
    // A null multi handle is tolerated here; start() then turns each request into a failed one.
    impl_->multi.reset(curl_multi_init());
}

// Detaches the easy handles while the multi handle still exists.
CurlHttp::~CurlHttp() {
    for (auto& [id, transfer] : impl_->transfers)
        impl_->release(*transfer);
}

// Always returns a usable id. A request that cannot begin is stored as done with its error, and
// its waiter is called by a later poll().
HttpRequestId CurlHttp::start(std::string_view url) {
    auto transfer = std::make_unique<Impl::Transfer>();
    Impl::Transfer& t = *transfer;
    t.id = HttpRequestId{impl_->nextId++};
    t.url = std::string(url);
    t.result.url = t.url;
    t.cap = impl_->options.maxBodyBytes;
    t.easy.reset(curl_easy_init());
    if (!impl_->multi || !t.easy || !impl_->configure(t)) {
        t.result.error = httpFailure(t.url, t.errors[0] ? t.errors : "libcurl refused the request");
        impl_->release(t);
        t.done = true;
    } else if (curl_multi_add_handle(impl_->multi.get(), t.easy.get()) != CURLM_OK) {
        t.result.error = httpFailure(t.url, "libcurl could not start the transfer");
        impl_->release(t);
        t.done = true;
    } else {
        t.added = true;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to libcurl stay
    // valid.
    impl_->transfers.emplace(t.id.value, std::move(transfer));
    return t.id;
}

void CurlHttp::poll() {
    if (impl_->multi) {
        int running = 0;
        // Does what can be done now and returns, without waiting for the network.
        curl_multi_perform(impl_->multi.get(), &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(impl_->multi.get(), &queued)) {
            if (message->msg != CURLMSG_DONE) continue;
            // Read everything from the message before the handle is removed: that ends it.
            const CURLcode code = message->data.result;
            // Leads back from the easy handle to its Transfer, as stored by CURLOPT_PRIVATE in
            // configure().
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            impl_->finish(*reinterpret_cast<Impl::Transfer*>(owner), code);
        }
    }
    // Comes last so that transfers ended in this poll are announced at once. It also runs without
    // a multi handle, since requests that failed in start() may have waiters.
    impl_->waiters.serve(*this);
}

bool CurlHttp::finished(HttpRequestId id) const {
    const Impl::Transfer* t = impl_->find(id);
    return t && t->done;
}

// Gives the result once: the entry and any waiter go with it, so a later call returns nothing. A
// request still running is left alone.
std::optional<HttpResult> CurlHttp::take(HttpRequestId id) {
    auto it = impl_->transfers.find(id.value);
    if (it == impl_->transfers.end() || !it->second->done) return std::nullopt;
    HttpResult result = std::move(it->second->result);
    impl_->transfers.erase(it);
    impl_->waiters.remove(id);
    return result;
}

// An unknown or already taken id is harmless. A running transfer is stopped without a result, and
// its waiter is dropped uncalled.
void CurlHttp::cancel(HttpRequestId id) {
    auto it = impl_->transfers.find(id.value);
    if (it != impl_->transfers.end()) {
        impl_->release(*it->second);
        impl_->transfers.erase(it);
    }
    impl_->waiters.remove(id);
}

// A waiter for an unknown id is destroyed at once; one for a finished request is served by the
// next poll().
void CurlHttp::wait(HttpRequestId id, std::unique_ptr<HttpWaiter> waiter) {
    if (impl_->find(id)) impl_->waiters.add(id, std::move(waiter));
}

std::size_t CurlHttp::pending() const {
    return impl_->transfers.size();
}

} // namespace gs
