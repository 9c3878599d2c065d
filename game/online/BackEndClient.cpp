/*
 * Posts JSON requests to the back-end and routes each answer to a success or an error callback.
 * The public methods build a body that carries the title id and hand it to the shared helper,
 * which separates failed requests from good answers. Login and title data are then parsed by
 * OnlineAnswers, while a cloud function's answer is passed on as raw text.
 */
#include "game/online/BackEndClient.h"

#include <nlohmann/json.hpp>

#include "engine/services/HttpClient.h"
#include "game/online/OnlineAnswers.h"

namespace game {

namespace {

// Runs `read` on a good answer; any failure (transport, status, unreadable
// body) reaches `error` with a readable report.
void call(const std::string& url, const nlohmann::json& body, std::function<void(const std::string&)> onBody,
          BackEndClient::OnError error) {
    eng::Http::client().postJson(url, body.dump(), [onBody = std::move(onBody), error = std::move(error)](const eng::HttpResult& r) {
        if (!r.ok) {
            if (error) error(OnlineAnswers::ErrorReport(r.body, r.error));
            return;
        }
        if (onBody) onBody(r.body);
    });
}

} // namespace

void BackEndClient::LoginWithCustomID(const std::string& customId, bool createAccount,
                                      std::function<void(const OnlineAnswers::Login&)> ok, OnError error) const {
    nlohmann::json body{{"title_id", TitleId}, {"custom_id", customId}, {"create_account", createAccount}};
    // The error callback is copied into this lambda and also given to the helper, because either
    // may have to report: the helper when the request fails, the lambda when a good answer cannot
    // be read. One answer takes only one of these paths.
    call(BaseUrl + "/client/login", body, [ok = std::move(ok), error](const std::string& text) {
        auto r = OnlineAnswers::LoginResult(text);
        if (!r.value) {
            if (error) error(r.error);
        } else if (ok) {
            ok(*r.value);
        }
    }, error);
}

void BackEndClient::GetTitleData(const std::vector<std::string>* keys,
                                 std::function<void(const std::map<std::string, std::string>&)> ok, OnError error) const {
    nlohmann::json body{{"title_id", TitleId}};
    // A null pointer leaves the field out, while an empty list is still sent, as an empty array.
    if (keys != nullptr) body["keys"] = *keys;
    call(BaseUrl + "/client/title-data", body, [ok = std::move(ok), error](const std::string& text) {
        auto r = OnlineAnswers::TitleData(text);
        if (!r.value) {
            if (error) error(r.error);
        } else if (ok) {
            ok(*r.value);
        }
    }, error);
}

void BackEndClient::ExecuteCloudFunction(const std::string& name, std::function<void(const std::string& answer)> ok,
                                         OnError error) const {
    nlohmann::json body{{"title_id", TitleId}, {"name", name}};
    call(BaseUrl + "/client/cloud-function", body, std::move(ok), std::move(error));
}

} // namespace game
