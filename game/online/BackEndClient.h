#pragma once
// The hosted back-end's client: set the title id, log in with a custom id,
// read title data, run a cloud function. Requests go through eng::Http, so
// every callback runs on the main thread; callers hand in owned callbacks
// (eng::bind / eng::bindFn) so an answer for a destroyed caller is dropped.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/online/OnlineAnswers.h"

namespace game {

class BackEndClient final {
public:
    using OnError = std::function<void(const std::string& report)>;

    std::string BaseUrl;
    std::string TitleId;

    void LoginWithCustomID(const std::string& customId, bool createAccount, std::function<void(const OnlineAnswers::Login&)> ok,
                           OnError error) const;
    // Without keys: all title data.
    void GetTitleData(const std::vector<std::string>* keys, std::function<void(const std::map<std::string, std::string>&)> ok,
                      OnError error) const;
    // `ok` receives the whole answer text (read with OnlineAnswers::CloudMessageValue).
    void ExecuteCloudFunction(const std::string& name, std::function<void(const std::string& answer)> ok, OnError error) const;
};

} // namespace game
