#pragma once
// The store in PostgreSQL (libpq), for when one machine is not enough:
// several server processes on several machines share one database. The URL
// is a libpq connection string ("postgresql://user@host/db", "host=/run/x dbname=y").
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "server/Storage.h"

namespace server {

class PgStorage final : public Storage {
public:
    // Throws std::runtime_error saying why when the database cannot be reached or set up.
    explicit PgStorage(std::string url);
    ~PgStorage() override;
    PgStorage(const PgStorage&) = delete;
    PgStorage& operator=(const PgStorage&) = delete;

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

    class Connection;
    class Lease;

private:
    std::string m_url;
    std::mutex m_mutex;
    std::vector<std::unique_ptr<Connection>> m_free;
};

} // namespace server
