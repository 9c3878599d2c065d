/*
 * Parses and checks the booster catalogue, keeps one copy for the run, and reads and writes the
 * owned counts in the user data. Instance() loads through Load and Parse on first use and then
 * returns the kept copy. The counts are not part of that copy: each Booster builds its storage key
 * from its name, so they outlast Unload().
 */
#include "game/economy/BoosterDB.h"

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "game/economy/SaturatingMath.h"
#include "game/frame/UserData.h"

namespace game {

namespace {
std::unique_ptr<BoosterDB>& kept() {
    static std::unique_ptr<BoosterDB> db;
    return db;
}

bool typeFromName(const std::string& name, BoosterDB::BoosterType& out) {
    // The bound is the last enum value; a new booster type needs it raised, along with the size of
    // the seen array in Parse.
    for (int i = 0; i <= 2; ++i) {
        const auto t = static_cast<BoosterDB::BoosterType>(i);
        if (name == BoosterDB::BoosterTypeName(t)) {
            out = t;
            return true;
        }
    }
    return false;
}
// A picture is a path below the content root. One that climbs out is refused;
// one that is simply missing is drawn as nothing, so it only warns.
void checkPicture(const eng::JsonReader& r, const std::string& key, const std::string& picture) {
    const std::filesystem::path p(picture);
    bool climbs = p.is_absolute();
    // Any ".." part is refused, even in a path such as "a/../b" that would end up inside the root
    // again.
    for (const auto& part : p) climbs = climbs || part == "..";
    if (climbs) {
        r.failField(key, "\"" + picture + "\" must be a path below the content folder");
        return;
    }
    std::error_code ec;
    // With the error code, exists() reports a file system error by returning false instead of
    // throwing, so it ends in the same warning.
    if (!picture.empty() && !std::filesystem::exists(eng::Resources::root() / p, ec)) {
        eng::Log::warning(r.file() + ": field '" + r.path() + "." + key + "': no picture at \"" + picture + "\"");
    }
}
} // namespace

const char* BoosterDB::BoosterTypeName(BoosterType type) {
    switch (type) {
    case BoosterType::DoubleCoin: return "DoubleCoin";
    case BoosterType::ExtraPatience: return "ExtraPatience";
    case BoosterType::ShowItemsInfo: return "ShowItemsInfo";
    }
    return "";
}

int BoosterDB::Booster::Count() const { return UserData::GetInt(CountKey(), 0); }
void BoosterDB::Booster::SetCount(int count) const { UserData::SetInt(CountKey(), count); }
void BoosterDB::Booster::AddCount(int amount) const { SetCount(saturatingAdd(Count(), amount)); }

BoosterDB& BoosterDB::Instance() {
    auto& db = kept();
    if (!db) db = std::make_unique<BoosterDB>(Load());
    return *db;
}

// References from Instance() and pointers from GetBooster() into the kept catalogue dangle after
// this, so callers must fetch them again.
void BoosterDB::Unload() { kept().reset(); }

BoosterDB BoosterDB::Load(const std::string& resourcePath) {
    auto result = eng::Resources::load<BoosterDB>(resourcePath, &BoosterDB::Parse);
    if (!result.ok()) {
        eng::Log::error(resourcePath + ": the booster catalogue is unusable; no boosters are offered");
        // The empty catalogue is kept by Instance() like a good one, so a bad asset is not tried
        // again until Unload().
        return {};
    }
    return std::move(*result.value);
}

// Checking goes on after a bad field, so one load can report several problems.
BoosterDB BoosterDB::Parse(const eng::JsonReader& r) {
    BoosterDB db;
    if (!r.isObject()) {
        r.fail("expected an object with the field \"Boosters\"");
        return db;
    }
    bool seen[3] = {false, false, false};
    for (const eng::JsonReader& b : r.array("Boosters")) {
        Booster booster;
        const std::string typeName = b.str("Type");
        if (!typeFromName(typeName, booster.Type)) {
            b.failField("Type", "\"" + typeName + "\" is not one of DoubleCoin, ExtraPatience, ShowItemsInfo");
            // The name, the duplicate check and the least value all depend on the type, so an
            // entry without a known one is skipped.
            continue;
        }
        booster.Name = BoosterTypeName(booster.Type);
        const std::string name = b.optStr("Name", booster.Name);
        if (name != booster.Name) b.failField("Name", "must be the name of its type, \"" + booster.Name + "\"");
        const int t = static_cast<int>(booster.Type);
        if (seen[t]) b.failField("Type", "a second booster of type " + booster.Name);
        seen[t] = true;

        booster.Value = b.i32("Value");
        // A coin multiplier of 0 would wipe out the round's earnings, while 0 is a harmless amount
        // for the other types.
        const int least = booster.Type == BoosterType::DoubleCoin ? 1 : 0;
        if (booster.Value < least) b.failField("Value", "must be at least " + std::to_string(least));
        booster.ShowValue = b.boolean("ShowValue");
        booster.Icon = b.str("Icon");
        checkPicture(b, "Icon", booster.Icon);
        booster.InfoLine1 = b.str("InfoLine1");
        booster.InfoLine2 = b.str("InfoLine2");
        booster.Short = b.optStr("Short");
        db.Boosters.push_back(std::move(booster));
    }
    return db;
}

const BoosterDB::Booster* BoosterDB::GetBooster(BoosterType type) const {
    for (const auto& b : Boosters) {
        if (b.Type == type) return &b;
    }
    return nullptr;
}

// Also false when the catalogue has no booster of that type. A count of 1 becomes 0 and returns
// true; a count of 0 stays and returns false.
bool BoosterDB::UseBooster(BoosterType type) const {
    const Booster* b = GetBooster(type);
    if (b == nullptr) return false;
    const int count = b->Count();
    if (count - 1 < 0) return false;
    b->SetCount(count - 1);
    return true;
}

} // namespace game
