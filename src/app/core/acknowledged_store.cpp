/*
 * Wraps the SQLite store so that announced writes can be told from durable ones. Reads pass
 * straight through, while each set goes to the store and is also noted in a JSON object. A flush
 * prints that object, flushes the store and judges the outcome by the number of writes still
 * pending.
 */
#include "app/core/acknowledged_store.h"

#include "platform/log.h"
#include "services/sqlite_prefs.h"

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>

namespace gs {
namespace {

class AcknowledgedStore final : public Prefs {
public:
    AcknowledgedStore(const std::filesystem::path& file, std::ostream& out) : out_(out) {
        // The sink is added before the store is opened, so that problems met while opening are
        // already reported.
        log_.addSink(std::make_shared<StderrSink>(false));
        store_ = SqlitePrefs::open(file, log_);
    }

    int getInt(std::string_view key, int defaultValue) const override {
        return store_->getInt(key, defaultValue);
    }
    using Prefs::getInt;
    void setInt(std::string_view key, int value) override {
        store_->setInt(key, value);
        // A later write to the same key replaces the earlier one: setting a key to 1 and then to 2
        // within a frame reports only 2.
        writes_[std::string(key)] = value;
    }
    std::string getString(std::string_view key) const override { return store_->getString(key); }
    void setString(std::string_view key, std::string_view value) override {
        store_->setString(key, value);
        writes_[std::string(key)] = std::string(value);
    }

    // What a failed flush leaves queued is written again by the next one, so its writes stay
    // in the next frame's report.
    void flush() override {
        const std::string frame = "progress frame " + std::to_string(++frames_);
        // std::endl pushes the line out before the store is touched, so a run that dies during the
        // flush has already named the writes at stake.
        if (!writes_.empty()) out_ << frame << " writing " << writes_.dump() << std::endl;
        store_->flush();
        const bool durable = store_->pendingWrites() == 0;
        out_ << frame << (durable ? " flushed" : " not flushed") << std::endl;
        if (durable) writes_ = nlohmann::json::object();
    }

private:
    // Not owned: the stream has to outlive the store.
    std::ostream& out_;
    Logger log_; // outlives the store, which logs to it
    std::unique_ptr<SqlitePrefs> store_;
    nlohmann::json writes_ = nlohmann::json::object();
    long frames_ = 0;
};

} // namespace

std::unique_ptr<Prefs> openAcknowledgedStore(const std::filesystem::path& file,
                                             std::ostream& acknowledgements) {
    return std::make_unique<AcknowledgedStore>(file, acknowledgements);
}

} // namespace gs
