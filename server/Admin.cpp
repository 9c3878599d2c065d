/*
 * Runs one admin command, given as a list of words, against the store. runAdmin matches the first
 * word, checks the number of words and their form, and only then calls the storage, so a command
 * refused as misused has changed nothing. The result carries the text to print and an exit code: 0
 * for done, 1 when a well-formed command cannot be carried out, 2 for wrong usage. Nothing is
 * caught here, so an exception from the storage goes on to the caller.
 */
#include "server/Admin.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "server/SqliteStorage.h"
#include "server/Text.h"

namespace server {

namespace {
bool toInt(const std::string& s, int& out) {
    // from_chars takes no leading blank or plus sign, and reports an empty string or a number too
    // large for int as an error. Requiring the end of the string refuses "12x", which would
    // otherwise read as 12.
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}
AdminResult usage(const std::string& why) { return {2, why}; }
} // namespace

AdminResult runAdmin(Storage& storage, const std::vector<std::string>& w) {
    if (w.empty()) return usage("admin needs a command");
    const std::string& cmd = w[0];
    // Counts the words after the command, so "set-title-data KEY VALUE" has three words and passes
    // want(2). Extra words are refused too: a value with blanks must arrive as one word.
    auto want = [&](size_t n) { return w.size() == n + 1; };
    if (cmd == "set-title-data") {
        if (!want(2)) return usage("usage: admin set-title-data KEY VALUE");
        storage.setTitleData(w[1], w[2]);
        return {0, "title data " + w[1] + " = " + w[2]};
    }
    if (cmd == "remove-title-data") {
        if (!want(1)) return usage("usage: admin remove-title-data KEY");
        storage.removeTitleData(w[1]);
        return {0, "title data " + w[1] + " removed"};
    }
    if (cmd == "set-remote") {
        if (!want(2)) return usage("usage: admin set-remote KEY VALUE");
        storage.setRemote(w[1], w[2]);
        return {0, "remote value " + w[1] + " = " + w[2]};
    }
    if (cmd == "remove-remote") {
        if (!want(1)) return usage("usage: admin remove-remote KEY");
        storage.removeRemote(w[1]);
        return {0, "remote value " + w[1] + " removed"};
    }
    if (cmd == "add-gift-code") {
        if (!want(5)) return usage("usage: admin add-gift-code CODE USES CATEGORY ITEM REASON");
        int uses = 0, category = 0, item = 0;
        // checkText answers with an empty string when the text is fine; its own message is
        // replaced by one that names the argument.
        if (!checkText("CODE", w[1], 1, 64).empty()) return usage("add-gift-code: CODE must be a text of 1 to 64 characters");
        if (!isCleanText(w[5])) return usage("add-gift-code: REASON must be UTF-8 text");
        // USES may be 0 but not negative, while CATEGORY and ITEM take any int, negative ones
        // included.
        if (!toInt(w[2], uses) || uses < 0) return usage("add-gift-code: USES must be a whole number of 0 or more, not '" + w[2] + "'");
        if (!toInt(w[3], category)) return usage("add-gift-code: CATEGORY must be a whole number, not '" + w[3] + "'");
        if (!toInt(w[4], item)) return usage("add-gift-code: ITEM must be a whole number, not '" + w[4] + "'");
        storage.addGiftCode(w[1], uses, Gift{category, item, w[5]});
        return {0, "gift code " + w[1] + ": " + std::to_string(uses) + " uses of category " + w[3] + " item " + w[4]};
    }
    if (cmd == "gift-code-uses") {
        if (!want(1)) return usage("usage: admin gift-code-uses CODE");
        std::optional<int> left = storage.usesLeft(w[1]);
        // No value means there is no such code and is a failure; a code that is used up still
        // exists and prints 0.
        if (!left) return {1, "no gift code " + w[1]};
        return {0, std::to_string(*left)};
    }
    if (cmd == "list-gift-codes") {
        if (!want(0)) return usage("usage: admin list-gift-codes");
        std::string out = "code\tuses left\tcategory\titem\treason";
        for (const GiftCodeInfo& g : storage.giftCodes())
            out += "\n" + g.code + "\t" + std::to_string(g.usesLeft) + "\t" + std::to_string(g.gift.category) + "\t" +
                   std::to_string(g.gift.item) + "\t" + escapeForLog(g.gift.reason, 80);
        return {0, out};
    }
    if (cmd == "gift-code-redemptions") {
        if (!want(1)) return usage("usage: admin gift-code-redemptions CODE");
        // Checked first so that an unknown code is told apart from one nobody has redeemed, which
        // prints just the heading row.
        if (!storage.usesLeft(w[1])) return {1, "no gift code " + w[1]};
        std::string out = "player\trequest\tat (Unix seconds)";
        for (const RedemptionInfo& r : storage.redemptions(w[1]))
            out += "\n" + r.playerId + "\t" + escapeForLog(r.requestId, 64) + "\t" + std::to_string(r.at);
        return {0, out};
    }
    if (cmd == "rotate-secret") {
        if (!want(0)) return usage("usage: admin rotate-secret");
        // The new secret is not printed; the answer tells only what the change does to existing
        // tickets.
        storage.rotateSessionSecret();
        return {0, "a new session secret is in place: every session ticket signed before is refused from now on"};
    }
    if (cmd == "schema-version") {
        if (!want(0)) return usage("usage: admin schema-version");
        return {0, std::to_string(storage.schemaVersion())};
    }
    if (cmd == "set-title-id") {
        // want counts words, not characters, so an empty TITLE still has to be passed as a word of
        // its own.
        if (!want(1)) return usage("usage: admin set-title-id TITLE (an empty TITLE serves any title)");
        storage.setSetting("title_id", w[1]);
        // Unlike title data, this setting is read when a server starts, so a running one needs a
        // restart to follow it.
        return {0, w[1].empty() ? std::string("any title id is served") : "title id " + w[1] + " (servers read it at start)"};
    }
    if (cmd == "backup") {
        if (!want(1)) return usage("usage: admin backup FILE");
        // The copy is a feature of SqliteStorage and not of the Storage interface. For another
        // kind of store the cast gives null, and the answer is code 1, as the command itself was
        // well formed.
        auto* sqlite = dynamic_cast<SqliteStorage*>(&storage);
        if (sqlite == nullptr) return {1, "backup: a PostgreSQL store is backed up with pg_dump (see docs/server.md)"};
        sqlite->backup(w[1]);
        return {0, "the store is copied to " + w[1]};
    }
    if (cmd == "show") {
        if (!want(0)) return usage("usage: admin show");
        // Pairs that begin with a string make nlohmann build an object here, with the keys
        // "title_data" and "remote", and not an array of arrays.
        nlohmann::json j{{"title_data", storage.titleData(nullptr)}, {"remote", storage.remoteValues()}};
        return {0, j.dump(2)};
    }
    // Reached when no command above matched, as each of those blocks returns.
    return usage("unknown admin command '" + cmd + "' (see --help)");
}

} // namespace server
