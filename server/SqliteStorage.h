#pragma once
// The store in one SQLite file (WAL), so a laptop needs nothing else; other
// processes (the admin command, more servers) may use the file at once.
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

#include "server/Storage.h"

struct sqlite3;

namespace server {

class SqliteStorage final : public Storage {
public:
    // Throws std::runtime_error naming the file when it cannot be opened or set up.
    explicit SqliteStorage(std::filesystem::path file);
    ~SqliteStorage() override;
    SqliteStorage(const SqliteStorage&) = delete;
    SqliteStorage& operator=(const SqliteStorage&) = delete;

    std::optional<std::string> login(const std::string& customId, bool create) override;
    std::map<std::string, std::string> titleData(const std::vector<std::string>* keys) override;
    void setTitleData(const std::string& key, const std::string& value) override;
    void removeTitleData(const std::string& key) override;
    std::map<std::string, std::string> remoteValues() override;
    void setRemote(const std::string& key, const std::string& value) override;
    void removeRemote(const std::string& key) override;
    void addGiftCode(const std::string& code, int uses, const Gift& gift) override;
    std::optional<Gift> redeem(const std::string& code, const std::string& playerId, const std::string& requestId) override;
    std::optional<int> usesLeft(const std::string& code) override;
    std::vector<GiftCodeInfo> giftCodes() override;
    std::vector<RedemptionInfo> redemptions(const std::string& code) override;
    std::string sessionSecret() override;
    void rotateSessionSecret() override;
    std::optional<std::string> setting(const std::string& key) override;
    void setSetting(const std::string& key, const std::string& value) override;
    int schemaVersion() override;
    void ping() override;

    [[nodiscard]] const std::filesystem::path& file() const { return m_file; }
    // A consistent copy of the whole store in a new file (VACUUM INTO), taken
    // while servers keep running.
    void backup(const std::filesystem::path& to);
    // Where the session secret lives: beside the store, readable by its owner only.
    [[nodiscard]] std::filesystem::path secretFile() const;

private:
    class Connection;
    // A connection is used by one thread at a time (SQLite connections are not
    // shared between threads); each call borrows one and gives it back.
    class Lease;

    std::filesystem::path m_file;
    std::mutex m_mutex;
    // Redemptions of this process queue here rather than in SQLite's busy
    // handler, which sleeps between tries.
    std::mutex m_redeemMutex;
    std::vector<std::unique_ptr<Connection>> m_free;
};

} // namespace server
