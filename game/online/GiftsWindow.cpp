/*
 * Carries a typed code from the request to the last collected gift. Activate makes a request id
 * and send posts it; the answer ends in onAnswer or onFailure, and each collected gift brings up
 * the next until the window closes. An answer counts only while validRequest is set, which closing
 * clears, and while its number equals m_request, which every send raises. The request id is
 * separate from that number: it stays the same through retries and a renewed login.
 */
#include "game/online/GiftsWindow.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/core/GameObject.h"
#include "engine/core/Bind.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/HttpClient.h"
#include "game/online/FetchGifts.h"
#include "game/online/GiftLines.h"
#include "game/online/GiftSection.h"
#include "game/online/OnlineSettings.h"
#include "game/online/ServerSystem.h"

namespace game::Orvane {

void GiftsWindow::awake() {
    eng::Engine::current().system<eng::HttpPump>();
    if (giftSection) (void)giftSection->OnCollected.subscribe(gameObject(), eng::bind(this, &GiftsWindow::onCollected));
}

bool GiftsWindow::IsShown() const { return Root && Root->activeSelf(); }

void GiftsWindow::Activate(const std::string& theCode) {
    Root->setActive(true);
    code = theCode;
    errorSection->setActive(false);
    noGiftsObj->setActive(false);
    giftSection->Deactivate();
    downloadingObj->setActive(true);
    closeButton->setActive(false);
    gifts.clear();

    static const char* hex = "0123456789abcdef";
    std::random_device rd;
    m_requestId.clear();
    // The low four bits of each draw pick one digit, so a draw of 0x2B gives 11 and thus 'b'. The
    // 24 digits hold 96 bits.
    for (int i = 0; i < 24; ++i) m_requestId += hex[rd() & 15u];
    m_renewedTicket = false;
    send();
}

void GiftsWindow::RetryButton_Click() {
    // No id means nothing has been dialled yet, so a full start is needed to make one. Otherwise
    // the id is kept and only the page state and the ticket renewal are reset.
    if (m_requestId.empty()) {
        Activate(code);
        return;
    }
    Root->setActive(true);
    errorSection->setActive(false);
    downloadingObj->setActive(true);
    closeButton->setActive(false);
    m_renewedTicket = false;
    send();
}

void GiftsWindow::send() {
    // The callbacks capture this number by value. If a retry raises the counter from 1 to 2, the
    // answer to request 1 no longer matches and is dropped.
    const unsigned request = ++m_request;
    std::string url = OnlineSettings::Get().GiftServiceUrl();
    // A non-empty address on FetchGifts takes precedence over the one from the settings.
    if (FetchGifts::Instance && !FetchGifts::Instance->webserviceUrl.empty()) url = FetchGifts::Instance->webserviceUrl;
    // Read at every send rather than stored, so the repeat after a new login carries the ticket
    // the session holds by then.
    const std::string ticket = ServerSystem::Instance ? ServerSystem::Instance->BackEndSessionTicket : std::string();
    eng::Http::client().postForm(url, {{"email", code}, {"ticket", ticket}, {"request", m_requestId}},
                                 eng::bindFn(this, [this, request](const eng::HttpResult& r) {
                                     if (r.ok) {
                                         onAnswer(request, r.body);
                                         return;
                                     }
                                     // The ticket expired or the secret was rotated: log in again once, then the same request.
                                     if (r.status == 401 && !m_renewedTicket && ServerSystem::Instance && validRequest &&
                                         request == m_request) {
                                         // Set before the login starts: if the repeated request is
                                         // refused with 401 too, it falls through to onFailure
                                         // instead of logging in again without end.
                                         m_renewedTicket = true;
                                         ServerSystem::Instance->Relogin(eng::bindFn(this, [this, request, r](bool ok) {
                                             // The window may have been closed, or another request
                                             // sent, while the login was under way.
                                             if (!validRequest || request != m_request) return;
                                             if (ok) send();
                                             else onFailure(request, r.error);
                                         }));
                                         return;
                                     }
                                     onFailure(request, r.error);
                                 }));
    validRequest = true;
}

void GiftsWindow::Deactivate() {
    validRequest = false;
    Root->setActive(false);
}

void GiftsWindow::onAnswer(unsigned request, const std::string& body) {
    if (!validRequest || request != m_request) return;
    GiftLines read = GiftLines::Parse(body);
    if (!read.problem.empty()) eng::Log::warning("gift answer: " + read.problem + "; the gifts before it are kept");
    gifts.clear();
    // With a ceiling of 500, coin gifts of 0 and 500 are kept, while 501 and -5 are skipped
    // without affecting the other gifts. Other categories are not compared with the ceiling, as
    // their number is an item id and not an amount.
    const int ceiling = OnlineSettings::Get().MaxCoinGift;
    for (GiftStruct& g : read.gifts) {
        // Category -1 is paid as coins.
        if (g.CategoryID == -1 && (g.ItemID < 0 || g.ItemID > ceiling)) {
            eng::Log::warning("gift answer: a gift of " + std::to_string(g.ItemID) + " coins is refused (at most " +
                              std::to_string(ceiling) + ")");
            continue;
        }
        gifts.push_back(std::move(g));
    }
    downloadingObj->setActive(false);
    currentGiftIndex = 0;
    if (!gifts.empty()) {
        giftSection->Activate(gifts[0]);
    } else if (noGiftsObj) {
        noGiftsObj->setActive(true);
    }
    closeButton->setActive(true);
}

void GiftsWindow::onFailure(unsigned request, const std::string& error) {
    if (!validRequest || request != m_request) return;
    eng::Log::info("gift request: " + error);
    // The raw report goes only to the log; the player sees one of the configured messages.
    errorText->setText(GetErrorText(error));
    downloadingObj->setActive(false);
    errorSection->setActive(true);
    closeButton->setActive(true);
}

void GiftsWindow::onCollected(int /*cat*/, int /*item*/) {
    // The section has hidden itself before this runs, so activating it shows it again with the
    // next gift. With two gifts, the first collection moves the index to 1 and shows the second,
    // and the next moves it to 2 and closes the window.
    ++currentGiftIndex;
    if (currentGiftIndex >= 0 && currentGiftIndex < static_cast<int>(gifts.size())) {
        giftSection->Activate(gifts[static_cast<size_t>(currentGiftIndex)]);
    } else {
        Deactivate();
    }
}

// Picks the message by looking for fragments in the lowercased report, the first match winning.
// "Could not resolve host" gives the no-internet message, "Couldn't connect to server" the server
// one, and a report with none of the fragments the general one. Without a FetchGifts instance the
// result is empty.
std::string GiftsWindow::GetErrorText(const std::string& error) {
    std::string e = error;
    std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const FetchGifts* f = FetchGifts::Instance.get();
    auto pick = [&](std::string FetchGifts::* field) { return f != nullptr ? f->*field : std::string(); };
    if (e.find("resolve") != std::string::npos) return pick(&FetchGifts::noInternetErrorMessage);
    if (e.find("couldn't connect") != std::string::npos || e.find("not found") != std::string::npos ||
        e.find("notfound") != std::string::npos)
        return pick(&FetchGifts::serverNotAvailableErrorMessage);
    return pick(&FetchGifts::generalErrorMessage);
}

} // namespace game::Orvane
